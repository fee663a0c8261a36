// SPDX-License-Identifier: GPL-3.0-or-later
#include "colorButtonElement.h"

#include "colorButton.h"
#include "colorButtonPad.h"
#include "controlArrayElementImpl.h"

template class ControlArrayElement<ColorButton, ColorButtonPad>;

QString ColorButtonElement::text() const
{
    return m_designed ? m_designed->text() : m_pad->caption(m_index);
}

void ColorButtonElement::setFocus()
{
    if (m_designed)
        m_designed->setFocus();
    else
        m_pad->setFocusTo(m_index, Qt::OtherFocusReason);
}

bool ColorButtonElement::hasFocus() const
{
    return m_designed ? m_designed->hasFocus() : m_pad->hasFocus() && m_pad->current() == m_index;
}

void ColorButtonElement::setAccessibleState(bool checked, const QString &description)
{
    if (m_designed) {
        m_designed->setChecked(checked);
        m_designed->setAccessibleDescription(description);
    } else {
        m_pad->setChecked(m_index, checked);
        m_pad->setDescription(m_index, description);
    }
}
