// SPDX-License-Identifier: GPL-3.0-or-later
#include "patternCard.h"

#include <cmath>

namespace PatternCard {

namespace {

// Lays out the card by walking the cells in number order, each position built on the rounded one
// before it.
double wholeTwips(double twips)
{
    // The default rounding mode sends halves to the even neighbour.
    return std::nearbyint(twips);
}

} // namespace

// Rounding carries along a row: left 100 and width 405.5 put cell 2 at 516 and cell 3 at 932,
// where one unrounded sum would give 931.
std::array<QPoint, cellCount + 1> cellPositions(double left, double top, double width, double height)
{
    std::array<QPoint, cellCount + 1> at {};
    double x = wholeTwips(left + width + gap);
    double y = wholeTwips(top);
    at[1] = QPoint(int(wholeTwips(left)), int(wholeTwips(top)));
    for (int k = 2; k <= cellCount; ++k) {
        at[size_t(k)] = QPoint(int(x), int(y));
        // Cell k is already placed; after 5, 10, 15 and 20 the next one starts a new row.
        if (k % perRow == 0) {
            x = wholeTwips(left);
            y = wholeTwips(y + height + gap);
        } else {
            x = wholeTwips(x + width + gap);
        }
    }
    return at;
}

} // namespace PatternCard
