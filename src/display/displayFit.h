// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QRectF>
#include <QSizeF>

// Where everything stands on the players' display, for a screen of any shape:
// the board's letters and five rows of fifteen numbers at the largest size at
// which a row stays on one line, and above them the current number, the past
// numbers, the ball count and the pattern card. Sizes are in the screen's
// logical pixels, fonts in points.
namespace DisplayFit {

// The board font's measures on the screen: the advance of one character and
// the distance between two lines, in pixels per point. The font is
// monospaced, so every character has the same advance.
struct FontMeasures
{
    double advancePerPoint = 0;
    double lineSpacingPerPoint = 0;
};

// A text in a box, one line, at a size at which its longest form fits.
struct Text
{
    QRectF box;
    double points = 0;
};

// The board: a column of letters and the numbers in cells of three
// characters. Its nine lines are the five rows with a blank line between
// two rows, so each letter stands level with its row.
constexpr int cellCharacters = 3;
constexpr int rowCharacters = 15 * cellCharacters;
// The letters column is two characters wide, the letter in its middle.
constexpr int letterCharacters = 2;
constexpr int boardCharacters = letterCharacters + rowCharacters;
constexpr int boardLines = 9;

// The longest texts the panels hold: "O75", "G52 B5  I20 O61", and the count
// at its largest, "Balls Called: 32767".
constexpr int currentCharacters = 3;
constexpr int pastCharacters = 15;
constexpr int countCharacters = 19;

struct Layout
{
    double boardPoints = 0;
    QRectF letters;
    QRectF numbers;
    // The top of row r (0 to 4) is numbers.top() + r * rowPitch.
    double rowPitch = 0;
    // The left edge of cell c (0 to 14) of a row is
    // numbers.left() + c * cellPitch.
    double cellPitch = 0;
    Text current;
    Text past;
    Text count;
    // A square of 5 x 5 cells.
    QRectF card;
    // The size of the announced word on the display for each size it has on
    // the main window, so that its largest form (300 points) stays on one
    // line.
    double wordScale = 1;
};

Layout fit(const QSizeF &screen, const FontMeasures &font);

// The largest size, in whole half points, at which `characters` characters
// fit on one line of the box.
double fittingPoints(const QSizeF &box, int characters, const FontMeasures &font);

} // namespace DisplayFit
