// SPDX-License-Identifier: GPL-3.0-or-later
#include "cardForms.h"

#include <algorithm>

namespace CardForms {

namespace {

using Cells = PatternCatalogue::Cells;

// Holds, for each pattern, the sets of cells that complete it, and hands them out through forms().
// The tables are partly written out and partly computed at startup by both() and blocks();
// patterns with a single form are read from the catalogue on first use. The order within a table
// matters, since the card check keeps the first of equally good forms.
const std::vector<Form> lines {
    {{1, 2, 3, 4, 5}, "top row"},
    {{6, 7, 8, 9, 10}, "second row"},
    {{11, 12, 13, 14, 15}, "middle row"},
    {{16, 17, 18, 19, 20}, "fourth row"},
    {{21, 22, 23, 24, 25}, "bottom row"},
    {{1, 6, 11, 16, 21}, "B column"},
    {{2, 7, 12, 17, 22}, "I column"},
    {{3, 8, 13, 18, 23}, "N column"},
    {{4, 9, 14, 19, 24}, "G column"},
    {{5, 10, 15, 20, 25}, "O column"},
    {{1, 7, 13, 19, 25}, "diagonal from top left"},
    {{5, 9, 13, 17, 21}, "diagonal from top right"},
};

// The corner squares must stand above stamps and doubleStamps, which copy them: objects in one
// source file are initialised in the order they are defined.
const Cells topLeft {1, 2, 6, 7};
const Cells topRight {4, 5, 9, 10};
const Cells bottomRight {19, 20, 24, 25};
const Cells bottomLeft {16, 17, 21, 22};

const std::vector<Form> stamps {
    {topLeft, "top left"},
    {topRight, "top right"},
    {bottomRight, "bottom right"},
    {bottomLeft, "bottom left"},
};

Cells both(const Cells &a, const Cells &b)
{
    Cells made = a;
    made.insert(made.end(), b.begin(), b.end());
    // The two squares share no cell, so the result is 8 distinct cells, sorted back into card
    // order.
    std::sort(made.begin(), made.end());
    return made;
}

const std::vector<Form> doubleStamps {
    {both(topLeft, topRight), "top corners"},          {both(topLeft, bottomRight), "top left and bottom right"},
    {both(topRight, bottomRight), "right corners"},    {both(topRight, bottomLeft), "top right and bottom left"},
    {both(bottomLeft, bottomRight), "bottom corners"}, {both(topLeft, bottomLeft), "left corners"},
};

// Every block `wide` cells across and `high` down, row by row of its top
// left corner.
std::vector<Form> blocks(std::vector<std::pair<int, int>> shapes)
{
    std::vector<Form> made;
    for (const auto &[wide, high] : shapes) {
        // The bounds keep the block on the card: 3 wide and 2 high gives top 1 to 4 and left 1 to
        // 3, 12 places. The 2 by 3 shape gives 12 more.
        for (int top = 1; top + high - 1 <= 5; ++top) {
            for (int left = 1; left + wide - 1 <= 5; ++left) {
                Cells cells;
                for (int row = top; row < top + high; ++row) {
                    // Row 2, column 3 becomes (2 - 1) * 5 + 3 = cell 8.
                    for (int column = left; column < left + wide; ++column)
                        cells.push_back(qint16((row - 1) * 5 + column));
                }
                made.push_back({cells, ""});
            }
        }
    }
    return made;
}

const std::vector<Form> sixPacks = blocks({{3, 2}, {2, 3}});
const std::vector<Form> ninePacks = blocks({{3, 3}});

// Each kite runs through the centre, cell 13, which is free, so six called numbers complete it.
const std::vector<Form> kites {
    {{1, 2, 6, 7, 13, 19, 25}, "top left"},
    {{4, 5, 9, 10, 13, 17, 21}, "top right"},
    {{1, 7, 13, 19, 20, 24, 25}, "bottom right"},
    {{5, 9, 13, 16, 17, 21, 22}, "bottom left"},
};

} // namespace

const std::vector<Form> &forms(int pattern)
{
    switch (pattern) {
    case 1:
        return lines;
    case 4:
        return stamps;
    case 5:
        return doubleStamps;
    case 6:
        return sixPacks;
    case 7:
        return ninePacks;
    case 14:
        return kites;
    default:
        break;
    }
    static const std::vector<std::vector<Form>> single = [] {
        // 22 entries let the pattern's index, 1 to 21, be used directly. An entry left empty sends
        // its pattern on to the lines below.
        std::vector<std::vector<Form>> made(22);
        for (const PatternCatalogue::Pattern &p : PatternCatalogue::patterns()) {
            if (p.kind == PatternCatalogue::Kind::SingleForm)
                made[size_t(p.index)] = {{p.blackCells, ""}};
        }
        return made;
    }();
    if (pattern >= 1 && pattern <= 21 && !single[size_t(pattern)].empty())
        return single[size_t(pattern)];
    return lines;
}

} // namespace CardForms
