// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The members of ControlArrayElement, for the element files that instantiate
// it with complete types.
#include "controlArrayElement.h"

#include <QAccessible>
#include <QWidget>

// Each member passes its index on to the pad, so an element stores no colour or place of its own
// and sees what the pad holds at that moment. The members for places and colours dereference the
// pad, so exists() must be true before they are called.
template <class Pad> QWidget *ControlArrayElement<Pad>::widget() const
{
    return m_pad;
}

template <class Pad> QRect ControlArrayElement<Pad>::rectInWidget() const
{
    return m_pad->cellRect(m_index);
}

template <class Pad> QRect ControlArrayElement<Pad>::geometry() const
{
    // A cell at (10, 0) in a pad placed at (100, 50) is at (110, 50) in the container.
    return m_pad->cellRect(m_index).translated(m_pad->pos());
}

template <class Pad> quint32 ControlArrayElement<Pad>::BackColor() const
{
    return m_pad->backColor(m_index);
}

template <class Pad> void ControlArrayElement<Pad>::setBackColor(quint32 color)
{
    m_pad->setBackColor(m_index, color);
}

template <class Pad> QAccessibleInterface *ControlArrayElement<Pad>::accessibleInterface() const
{
    QAccessibleInterface *pad = QAccessible::queryAccessibleInterface(m_pad);
    return pad ? pad->child(m_index) : nullptr;
}
