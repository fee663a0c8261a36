// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "shell/widgets/twips.h"

#include <QRect>

#include <vector>

// Where the copies of the main window's two control arrays stand, in the
// pixels of its layout scale, from their first element's place in the layout
// table: number buttons 2 to 75 and pattern card cells 2 to 25, in order.
namespace ControlArrayPlaces {

std::vector<QRect> numberButtons(const Twips::Scale &scale);
std::vector<QRect> cardCells(const Twips::Scale &scale);

} // namespace ControlArrayPlaces
