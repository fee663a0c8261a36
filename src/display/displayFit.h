// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QRectF>
#include <QSizeF>

// Where everything stands on the players' display, for a screen of any shape:
// the board's letters and 75 numbers at the largest size the screen allows,
// and above them the current number, the past numbers, the ball count and
// the pattern card under the pattern's name. On a wide screen the board is
// five rows of fifteen, each led by its letter; on a tall one (or wherever
// it gives larger numbers) five columns of fifteen under their letters.
// Sizes are in the screen's logical pixels, fonts in points.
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

// A number's cell is two characters wide, the number at its right; cells
// stand apart by a share of a character, so the numbers read as numbers
// and a row of fifteen takes far less than forty-five characters.
constexpr int numberCharacters = 2;

// The longest texts the panels hold: "O75", "G52 B5  I20 O61", the count at
// its largest, "Balls Called: 32767", and the longest pattern name.
constexpr int currentCharacters = 3;
constexpr int pastCharacters = 15;
constexpr int countCharacters = 19;
constexpr int patternNameCharacters = 11;

struct Layout
{
    double boardPoints = 0;
    // True: five columns of fifteen under a line of letters; false: five
    // rows of fifteen, each after its letter.
    bool columns = false;
    // The letters' strip (a column at the left, or a line on top) and the
    // numbers' area; together they are the board.
    QRectF letters;
    QRectF numbers;
    // From one row of numbers to the next, and from one column to the
    // next; a cell is the font's line spacing high.
    double rowPitch = 0;
    double columnPitch = 0;
    double cellWidth = 0;
    double cellHeight = 0;
    Text current;
    Text past;
    Text count;
    // The chosen pattern's name, over the card.
    Text patternName;
    // A square of 5 x 5 cells.
    QRectF card;
    // The size of the announced word on the display for each size it has on
    // the main window, so that its largest form (300 points) stays on one
    // line.
    double wordScale = 1;
};

Layout fit(const QSizeF &screen, const FontMeasures &font);

// The cell of number n (1 to 75), and of the letter of column or row i (0
// to 4: B, I, N, G, O).
QRectF numberBox(const Layout &layout, int number);
QRectF letterBox(const Layout &layout, int letter);

// The largest size, in whole half points, at which `characters` characters
// fit on one line of the box.
double fittingPoints(const QSizeF &box, double characters, const FontMeasures &font);

} // namespace DisplayFit
