// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "controlArrayElement.h"

class ColorBoxPad;

// An element of a control array of colour boxes: a box of a ColorBoxPad.
using ColorBoxElement = ControlArrayElement<ColorBoxPad>;

extern template class ControlArrayElement<ColorBoxPad>;
