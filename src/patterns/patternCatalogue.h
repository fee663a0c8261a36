// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtGlobal>

#include <vector>

// The 21 winning patterns of the pattern buttons and the frames of the six
// that can be made in several ways. Cells are numbered row by row from the
// card's top left corner, 1 to 25, 13 being the centre.
namespace PatternCatalogue {

// The cells painted black; every other cell of the card is white.
using Cells = std::vector<qint16>;

// A run of numbers, both ends included.
struct NumberRange
{
    qint16 first;
    qint16 last;
};

enum class Kind { SingleForm, Animated };

struct Pattern
{
    qint16 index; // the pattern button's index
    const char *caption;
    Kind kind;
    Cells blackCells; // empty for an animated pattern: its frames say it
    // The numbers marked off, so that the random draw skips them, when
    // "Shaddow Buttons" is checked: whole letter ranges the pattern cannot use.
    std::vector<NumberRange> shaded;

    bool shades(int n) const;
};

// Rows 1 to 21, in button order.
const std::vector<Pattern> &patterns();
// Null for anything but 1 to 21; 0 is "no pattern".
const Pattern *pattern(int index);

// The frames of an animated pattern, shown one after the other and looping;
// null for a pattern that has a single form (or none).
const std::vector<Cells> *frames(int index);

} // namespace PatternCatalogue
