// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "controlArrayElement.h"

class ColorBox;
class ColorBoxPad;

// An element of a control array of colour boxes (the designed box, or a
// copy in a ColorBoxPad).
class ColorBoxElement : public ControlArrayElement<ColorBox, ColorBoxPad>
{
public:
    using ControlArrayElement::ControlArrayElement;

    // The designed box itself; null for a copy.
    ColorBox *box() const { return m_designed; }
};

extern template class ControlArrayElement<ColorBox, ColorBoxPad>;
