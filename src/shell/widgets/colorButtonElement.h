// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "controlArrayElement.h"

#include <QString>

class ColorButton;
class ColorButtonPad;

// An element of a control array of colour buttons (the designed button, or
// a copy in a ColorButtonPad).
class ColorButtonElement : public ControlArrayElement<ColorButton, ColorButtonPad>
{
public:
    using ControlArrayElement::ControlArrayElement;

    // The designed button itself; null for a copy.
    ColorButton *button() const { return m_designed; }

    QString text() const;
    void setFocus();
    bool hasFocus() const;
};

extern template class ControlArrayElement<ColorButton, ColorButtonPad>;
