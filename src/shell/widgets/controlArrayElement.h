// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QRect>

class QAccessibleInterface;
class QWidget;

// One element of a control array: the control of its own that the window
// was designed with (element 1), or one of the copies made of it at run
// time, which live in one pad (a CopiesPad). Either way it is read and
// changed alike. Instantiated for each kind of array in that kind's element
// file.
template <class Designed, class Pad> class ControlArrayElement
{
public:
    ControlArrayElement() = default;
    explicit ControlArrayElement(Designed *designed)
        : m_designed(designed)
    { }
    ControlArrayElement(Pad *pad, int index)
        : m_pad(pad)
        , m_index(index)
    { }

    // Whether the element has been made (the copies come at run time).
    bool exists() const { return m_designed || m_pad; }
    // The widget that takes its clicks, keys and focus.
    QWidget *widget() const;
    // Where it is in widget()'s own coordinates.
    QRect rectInWidget() const;
    // Where it is in its container (the widget the designed control sits in).
    QRect geometry() const;
    QPoint pos() const { return geometry().topLeft(); }

    quint32 BackColor() const;
    void setBackColor(quint32 color);

    // What a screen reader reads of it.
    QAccessibleInterface *accessibleInterface() const;

protected:
    Designed *m_designed = nullptr;
    Pad *m_pad = nullptr;
    int m_index = -1;
};
