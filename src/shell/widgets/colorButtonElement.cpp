// SPDX-License-Identifier: GPL-3.0-or-later
#include "colorButtonElement.h"

#include "colorButtonPad.h"
#include "controlArrayElementImpl.h"

// Forwards each call to the pad with the element's own index, so captions, focus and accessible
// state live in the pad alone.
template class ControlArrayElement<ColorButtonPad>;

QString ColorButtonElement::text() const
{
    return m_pad->caption(m_index);
}

void ColorButtonElement::setFocus()
{
    m_pad->setFocusTo(m_index, Qt::OtherFocusReason);
}

bool ColorButtonElement::hasFocus() const
{
    // The pad is a single widget, so its focus alone does not tell which button has it; the
    // current index must match too.
    return m_pad->hasFocus() && m_pad->current() == m_index;
}

void ColorButtonElement::setAccessibleState(bool checked, const QString &description)
{
    m_pad->setChecked(m_index, checked);
    m_pad->setDescription(m_index, description);
}
