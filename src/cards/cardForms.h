// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "patterns/patternCatalogue.h"

#include <vector>

// The ways each pattern can be made on a player's card, as halls play it.
// The pattern card's animation shows some of them; a claim is checked
// against every one. Cells are numbered as on the pattern card: row by row
// from the top left, 1 to 25, 13 the free centre.
namespace CardForms {

struct Form
{
    PatternCatalogue::Cells cells;
    // Named where the verdict says which form it is ("top row"); blank for
    // the blocks, whose outline shows it.
    const char *name;
};

// The forms of pattern 1 to 21, in the order the check prefers among forms
// completed by the same call; 0 (no pattern) is any line.
//   Bingo and no pattern: the 5 rows, the 5 columns and both diagonals.
//   Stamp: each corner's 2 x 2 square.
//   Dbl Stamp: each two of those squares (6 ways).
//   Six Pack: any block 3 wide and 2 high, or 2 wide and 3 high (24 ways).
//   Nine Pack: any block of 3 x 3 (9 ways).
//   Kite: a corner square with its tail along the diagonal (4 ways).
//   Every other pattern: its one form.
const std::vector<Form> &forms(int pattern);

} // namespace CardForms
