// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "displayState.h"

#include <QString>

// What the players' display says to a screen reader: the current number,
// the count, every number called in the order of calling, and the pattern.
namespace DisplayText {

// "Current number O62. Balls Called: 3. Called: B5, I20, O62. Pattern: Four
// Corner." With the announcement shown, "BINGO. " leads.
QString describe(const PlayersDisplay::State &state, bool bingo);

} // namespace DisplayText
