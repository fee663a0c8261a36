// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPoint>

#include <array>

// The pattern card's 25 cells stand in five rows of five, 10 twips apart,
// numbered row by row from the top left.
namespace PatternCard {

constexpr int cellCount = 25;
constexpr int perRow = 5;
constexpr int gap = 10;

// The top left corners in twips of cells 1 to 25 (index 0 unused), from
// cell 1's place and size. Each position is a whole twip: every sum is
// rounded to the nearest one, halves to the even twip.
std::array<QPoint, cellCount + 1> cellPositions(double left, double top, double width, double height);

} // namespace PatternCard
