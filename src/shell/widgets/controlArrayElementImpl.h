// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The members of ControlArrayElement, for the element files that instantiate
// it with complete types.
#include "controlArrayElement.h"

#include <QAccessible>
#include <QWidget>

template <class Designed, class Pad> QWidget *ControlArrayElement<Designed, Pad>::widget() const
{
    if (m_designed)
        return m_designed;
    return m_pad;
}

template <class Designed, class Pad> QRect ControlArrayElement<Designed, Pad>::rectInWidget() const
{
    return m_designed ? m_designed->rect() : m_pad->cellRect(m_index);
}

template <class Designed, class Pad> QRect ControlArrayElement<Designed, Pad>::geometry() const
{
    return m_designed ? m_designed->geometry() : m_pad->cellRect(m_index).translated(m_pad->pos());
}

template <class Designed, class Pad> quint32 ControlArrayElement<Designed, Pad>::BackColor() const
{
    return m_designed ? m_designed->BackColor() : m_pad->backColor(m_index);
}

template <class Designed, class Pad> void ControlArrayElement<Designed, Pad>::setBackColor(quint32 color)
{
    if (m_designed)
        m_designed->setBackColor(color);
    else
        m_pad->setBackColor(m_index, color);
}

template <class Designed, class Pad>
QAccessibleInterface *ControlArrayElement<Designed, Pad>::accessibleInterface() const
{
    if (m_designed)
        return QAccessible::queryAccessibleInterface(m_designed);
    QAccessibleInterface *pad = QAccessible::queryAccessibleInterface(m_pad);
    return pad ? pad->child(m_index) : nullptr;
}
