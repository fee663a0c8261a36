// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QRect>

class QAccessibleInterface;
class QWidget;

// One element of a control array: a cell of a pad (a ControlArrayPad), the
// designed element 1 as the one cell of its own pad, a copy made of it at
// run time as a cell of the copies' pad. Every element is read and changed
// by the same code. Instantiated for each kind of array in that kind's
// element file.
template <class Pad> class ControlArrayElement
{
public:
    ControlArrayElement() = default;
    ControlArrayElement(Pad *pad, int index)
        : m_pad(pad)
        , m_index(index)
    { }

    // Whether the element has been made (the copies come at run time).
    bool exists() const { return m_pad; }
    // The pad that draws it, and its index there.
    Pad *pad() const { return m_pad; }
    int index() const { return m_index; }
    // The widget that takes its clicks, keys and focus.
    QWidget *widget() const;
    // Where it is in widget()'s own coordinates.
    QRect rectInWidget() const;
    // Where it is in its container (the widget its pad sits in).
    QRect geometry() const;
    QPoint pos() const { return geometry().topLeft(); }

    quint32 BackColor() const;
    void setBackColor(quint32 color);

    // What a screen reader reads of it.
    QAccessibleInterface *accessibleInterface() const;

protected:
    Pad *m_pad = nullptr;
    int m_index = -1;
};
