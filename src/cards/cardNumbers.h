// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtGlobal>

#include <array>

// The numbered bingo cards that Kalvex prints and checks. A card is named
// by its series and its number; its 24 numbers follow from those two alone.
namespace CardNumbers {

constexpr int firstSeries = 1;
constexpr int lastSeries = 9999;
constexpr int firstCard = 1;
constexpr int lastCard = 999999;

// The card's cell that holds no number: the centre, cell 13.
constexpr int freeCell = 13;

// The card's 25 cells, numbered as the pattern card numbers them: row by
// row from the top left, 1 to 25 (index 0 unused). Column c (1 = B ... 5 =
// O) holds numbers of 15c - 14 to 15c, ascending from the top; the free
// centre holds 0.
struct Card
{
    int series = 0;
    int number = 0;
    std::array<qint16, 26> cells {};
};

bool validSeries(int series);
bool validCard(int number);

// The card of that series and number; both must be valid.
//
// The cards never change, so that a card printed by one version checks the
// same in every later one. The rule, exactly:
//
// 1. A 64-bit state s starts at series * 2^32 + number.
// 2. Each draw is splitmix64: s = s + 0x9E3779B97F4A7C15 (mod 2^64);
//    z = s; z = (z xor (z >> 30)) * 0xBF58476D1CE4E5B9;
//    z = (z xor (z >> 27)) * 0x94D049BB133111EB; the draw is z xor (z >> 31).
// 3. The columns are filled in the order B, I, N, G, O. For each, a list
//    holds its 15 numbers in ascending order; for i = 0 to k - 1 (k = 5, or
//    4 in column N) the entry at i is swapped with the one at
//    i + (draw mod (15 - i)), drawing once per step (the first k steps of a
//    Fisher-Yates shuffle).
// 4. The first k entries, sorted ascending, fill the column from the top;
//    in column N the third row is the free centre and the four numbers
//    stand in rows 1, 2, 4 and 5.
Card generate(int series, int number);

// A card as the rules allow one: each column's numbers from its own range,
// none twice, ascending from the top, the free centre empty.
bool isValid(const Card &card);

} // namespace CardNumbers
