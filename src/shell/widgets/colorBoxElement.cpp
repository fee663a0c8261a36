// SPDX-License-Identifier: GPL-3.0-or-later
#include "colorBoxElement.h"

#include "colorBoxPad.h"
#include "controlArrayElementImpl.h"

// Instantiates the element template for ColorBoxPad here, matching the extern declaration in the
// header.
template class ControlArrayElement<ColorBoxPad>;
