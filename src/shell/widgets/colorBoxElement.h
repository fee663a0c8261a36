// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QRect>
#include <QString>

class ColorBox;
class ColorBoxPad;
class QAccessibleInterface;
class QWidget;

// One element of a control array of colour boxes: the box of its own that
// the window was designed with, or one of the copies made of it at run time,
// which live in a ColorBoxPad. Either way it is read and changed alike.
class ColorBoxElement
{
public:
    ColorBoxElement() = default;
    explicit ColorBoxElement(ColorBox *box);
    ColorBoxElement(ColorBoxPad *pad, int index);

    // Whether the element has been made (the copies come at run time).
    bool exists() const { return m_box || m_pad; }
    // The widget that takes its clicks.
    QWidget *widget() const;
    // The designed box itself; null for a copy.
    ColorBox *box() const { return m_box; }
    // Where it is in widget()'s own coordinates.
    QRect rectInWidget() const;
    // Where it is in its container (the widget the designed box sits in).
    QRect geometry() const;

    quint32 BackColor() const;
    void setBackColor(quint32 color);

    // What a screen reader reads of it.
    QAccessibleInterface *accessibleInterface() const;

private:
    ColorBox *m_box = nullptr;
    ColorBoxPad *m_pad = nullptr;
    int m_index = -1;
};
