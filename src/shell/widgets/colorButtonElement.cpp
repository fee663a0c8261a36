// SPDX-License-Identifier: GPL-3.0-or-later
#include "colorButtonElement.h"

#include "colorButton.h"
#include "colorButtonPad.h"

#include <QAccessible>

ColorButtonElement::ColorButtonElement(ColorButton *button)
    : m_button(button)
{ }

ColorButtonElement::ColorButtonElement(ColorButtonPad *pad, int index)
    : m_pad(pad)
    , m_index(index)
{ }

QWidget *ColorButtonElement::widget() const
{
    if (m_button)
        return m_button;
    return m_pad;
}

QRect ColorButtonElement::rectInWidget() const
{
    return m_button ? m_button->rect() : m_pad->cellRect(m_index);
}

QRect ColorButtonElement::geometry() const
{
    return m_button ? m_button->geometry() : m_pad->cellRect(m_index).translated(m_pad->pos());
}

QString ColorButtonElement::text() const
{
    return m_button ? m_button->text() : m_pad->caption(m_index);
}

quint32 ColorButtonElement::BackColor() const
{
    return m_button ? m_button->BackColor() : m_pad->backColor(m_index);
}

void ColorButtonElement::setBackColor(quint32 color)
{
    if (m_button)
        m_button->setBackColor(color);
    else
        m_pad->setBackColor(m_index, color);
}

void ColorButtonElement::setFocus()
{
    if (m_button)
        m_button->setFocus();
    else
        m_pad->setFocusTo(m_index, Qt::OtherFocusReason);
}

bool ColorButtonElement::hasFocus() const
{
    return m_button ? m_button->hasFocus() : m_pad->hasFocus() && m_pad->current() == m_index;
}

QAccessibleInterface *ColorButtonElement::accessibleInterface() const
{
    if (m_button)
        return QAccessible::queryAccessibleInterface(m_button);
    QAccessibleInterface *pad = QAccessible::queryAccessibleInterface(m_pad);
    return pad ? pad->child(m_index) : nullptr;
}
