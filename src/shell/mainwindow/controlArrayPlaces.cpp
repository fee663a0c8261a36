// SPDX-License-Identifier: GPL-3.0-or-later
#include "controlArrayPlaces.h"

#include "mainWindowLayout.h"
#include "patterns/patternCard.h"

#include <cmath>

namespace ControlArrayPlaces {

namespace {

// The number buttons stand in rows of fifteen, 45 twips apart.
constexpr int buttonGap = 45;
constexpr int buttonsPerRow = 15;

int wholeTwips(double twips)
{
    // Halves go to the even twip.
    return int(std::nearbyint(twips));
}

} // namespace

// Button n is at index n - 2 of the result: entry 0 is button 2, entry 73 is button 75.
std::vector<QRect> numberButtons(const Twips::Scale &scale)
{
    const MainWindowLayout::Control &first = MainWindowLayout::control("cButt(1)");
    std::vector<QRect> places;
    // Button 1 already holds the first place, so the copies start one step to its right.
    double x = first.left + first.width + buttonGap;
    double y = first.top;
    for (int n = 2; n <= 75; ++n) {
        // Rounded only here: x and y keep any fraction, so rounding errors do not add up along a
        // row.
        places.push_back(scale.rect(wholeTwips(x), wholeTwips(y), first.width, first.height));
        // Tested after placing: button 15 ends the first row, and 16 starts the next at button 1's
        // left edge.
        if (n % buttonsPerRow == 0) {
            x = first.left;
            y = y + first.height + buttonGap;
        } else {
            x = x + first.width + buttonGap;
        }
    }
    return places;
}

std::vector<QRect> cardCells(const Twips::Scale &scale)
{
    const MainWindowLayout::Control &frame = MainWindowLayout::control("Frame1");
    const MainWindowLayout::Control &first = MainWindowLayout::control("tDemo(1)");
    const auto at = PatternCard::cellPositions(first.left, first.top, first.width, first.height);
    std::vector<QRect> places;
    // Positions are indexed by cell number, so the last read is at[cellCount]; the result starts
    // with cell 2 at index 0.
    for (size_t k = 2; k <= size_t(PatternCard::cellCount); ++k)
        places.push_back(scale.rectWithin(frame.left, frame.top, at[k].x(), at[k].y(), first.width, first.height));
    return places;
}

} // namespace ControlArrayPlaces
