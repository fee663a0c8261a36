// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QRect>
#include <QString>

class ColorButton;
class ColorButtonPad;
class QAccessibleInterface;
class QWidget;

// One element of a control array of colour buttons: the button of its own
// that the window was designed with, or one of the copies made of it at run
// time, which live in a ColorButtonPad. Either way it is read and changed
// alike.
class ColorButtonElement
{
public:
    ColorButtonElement() = default;
    explicit ColorButtonElement(ColorButton *button);
    ColorButtonElement(ColorButtonPad *pad, int index);

    // The widget that takes its clicks, keys and focus.
    QWidget *widget() const;
    // The designed button itself; null for a copy.
    ColorButton *button() const { return m_button; }
    // Where it is in widget()'s own coordinates.
    QRect rectInWidget() const;
    // Where it is in its container (the widget the designed button sits in).
    QRect geometry() const;
    QPoint pos() const { return geometry().topLeft(); }

    QString text() const;
    quint32 BackColor() const;
    void setBackColor(quint32 color);

    void setFocus();
    bool hasFocus() const;

    // What a screen reader reads of it.
    QAccessibleInterface *accessibleInterface() const;

private:
    ColorButton *m_button = nullptr;
    ColorButtonPad *m_pad = nullptr;
    int m_index = -1;
};
