// SPDX-License-Identifier: GPL-3.0-or-later
#include "patternCatalogue.h"

#include <algorithm>

namespace PatternCatalogue {

namespace {

constexpr NumberRange B {1, 15};
constexpr NumberRange I {16, 30};
constexpr NumberRange N {31, 45};
constexpr NumberRange G {46, 60};
constexpr NumberRange O {61, 75};

const Kind Single = Kind::SingleForm;
const Kind Animated = Kind::Animated;

struct Animation
{
    qint16 pattern;
    std::vector<Cells> frames;
};

} // namespace

bool Pattern::shades(int n) const
{
    return std::any_of(shaded.begin(), shaded.end(), [n](const NumberRange &r) { return n >= r.first && n <= r.last; });
}

const std::vector<Pattern> &patterns()
{
    static const std::vector<Pattern> table {
        {1, "Bingo", Animated, {}, {}},
        {2, "Four Corner", Single, {1, 5, 21, 25}, {I, N, G}},
        {3, "Inside Cor", Single, {7, 9, 17, 19}, {B, N, O}},
        {4, "Stamp", Animated, {}, {N}},
        {5, "Dbl Stamp", Animated, {}, {N}},
        {6, "Six Pack", Animated, {}, {}},
        {7, "Nine Pack", Animated, {}, {}},
        {8, "Outside Box", Single, {1, 2, 3, 4, 5, 6, 10, 11, 15, 16, 20, 21, 22, 23, 24, 25}, {}},
        {9, "Inside Box", Single, {7, 8, 9, 12, 14, 17, 18, 19}, {B, O}},
        {10, "In Diamond", Single, {8, 12, 14, 18}, {B, O}},
        {11, "Out Diamond", Single, {3, 11, 15, 23}, {I, G}},
        {12, "Clover Leaf", Single, {1, 2, 4, 5, 6, 7, 9, 10, 16, 17, 19, 20, 21, 22, 24, 25}, {N}},
        {13, "Plus Sign", Single, {3, 8, 11, 12, 13, 14, 15, 18, 23}, {}},
        {14, "Kite", Animated, {}, {N}},
        {15, "J", Single, {1, 2, 3, 4, 5, 8, 13, 16, 18, 21, 22, 23}, {}},
        {16, "M", Single, {1, 5, 6, 7, 9, 10, 11, 13, 15, 16, 20, 21, 25}, {}},
        {17, "N", Single, {1, 5, 6, 7, 10, 11, 13, 15, 16, 19, 20, 21, 25}, {}},
        {18, "T", Single, {1, 2, 3, 4, 5, 8, 13, 18, 23}, {}},
        {19, "U", Single, {1, 5, 6, 10, 11, 15, 16, 20, 21, 22, 23, 24, 25}, {}},
        {20, "X", Single, {1, 5, 7, 9, 13, 17, 19, 21, 25}, {}},
        {21,
         "ALL",
         Single,
         {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25},
         {}},
    };
    return table;
}

const Pattern *pattern(int index)
{
    const auto &table = patterns();
    if (index < 1 || index > int(table.size()))
        return nullptr;
    return &table[size_t(index - 1)];
}

const std::vector<Cells> *frames(int index)
{
    // Each frame starts from a white card; the list loops from its last
    // frame straight back to the first.
    static const std::vector<Animation> table {
        {1, // Bingo: both diagonals, the middle column and the middle row
         {{1, 7, 13, 19, 25}, {3, 8, 13, 18, 23}, {5, 9, 13, 17, 21}, {11, 12, 13, 14, 15}}},
        {4, // Stamp: a 2 x 2 square in each corner, clockwise from the top left
         {{1, 2, 6, 7}, {4, 5, 9, 10}, {19, 20, 24, 25}, {16, 17, 21, 22}}},
        {5, // Dbl Stamp: two corner squares; the sixth and eighth repeat the second and fourth
         {{1, 2, 4, 5, 6, 7, 9, 10},
          {1, 2, 6, 7, 19, 20, 24, 25},
          {4, 5, 9, 10, 19, 20, 24, 25},
          {4, 5, 9, 10, 16, 17, 21, 22},
          {16, 17, 19, 20, 21, 22, 24, 25},
          {1, 2, 6, 7, 19, 20, 24, 25},
          {1, 2, 6, 7, 16, 17, 21, 22},
          {4, 5, 9, 10, 16, 17, 21, 22}}},
        {6, // Six Pack: six cells in a 2 x 3 or 3 x 2 block
         {{1, 2, 3, 6, 7, 8},
          {7, 8, 12, 13, 17, 18},
          {13, 14, 15, 18, 19, 20},
          {14, 15, 19, 20, 24, 25},
          {16, 17, 18, 21, 22, 23},
          {3, 4, 8, 9, 13, 14}}},
        {7, // Nine Pack: a 3 x 3 block
         {{1, 2, 3, 6, 7, 8, 11, 12, 13}, {8, 9, 10, 13, 14, 15, 18, 19, 20}, {12, 13, 14, 17, 18, 19, 22, 23, 24}}},
        {14, // Kite: a corner square with its tail along the diagonal
         {{1, 2, 6, 7, 13, 19, 25}, {4, 5, 9, 10, 13, 17, 21}, {1, 7, 13, 19, 20, 24, 25}, {5, 9, 13, 16, 17, 21, 22}}},
    };
    const auto found
        = std::find_if(table.begin(), table.end(), [index](const Animation &a) { return a.pattern == index; });
    return found == table.end() ? nullptr : &found->frames;
}

} // namespace PatternCatalogue
