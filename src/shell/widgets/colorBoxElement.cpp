// SPDX-License-Identifier: GPL-3.0-or-later
#include "colorBoxElement.h"

#include "colorBox.h"
#include "colorBoxPad.h"

#include <QAccessible>

ColorBoxElement::ColorBoxElement(ColorBox *box)
    : m_box(box)
{ }

ColorBoxElement::ColorBoxElement(ColorBoxPad *pad, int index)
    : m_pad(pad)
    , m_index(index)
{ }

QWidget *ColorBoxElement::widget() const
{
    if (m_box)
        return m_box;
    return m_pad;
}

QRect ColorBoxElement::rectInWidget() const
{
    return m_box ? m_box->rect() : m_pad->cellRect(m_index);
}

QRect ColorBoxElement::geometry() const
{
    return m_box ? m_box->geometry() : m_pad->cellRect(m_index).translated(m_pad->pos());
}

quint32 ColorBoxElement::BackColor() const
{
    return m_box ? m_box->BackColor() : m_pad->backColor(m_index);
}

void ColorBoxElement::setBackColor(quint32 color)
{
    if (m_box)
        m_box->setBackColor(color);
    else
        m_pad->setBackColor(m_index, color);
}

QAccessibleInterface *ColorBoxElement::accessibleInterface() const
{
    if (m_box)
        return QAccessible::queryAccessibleInterface(m_box);
    QAccessibleInterface *pad = QAccessible::queryAccessibleInterface(m_pad);
    return pad ? pad->child(m_index) : nullptr;
}
