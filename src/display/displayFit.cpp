// SPDX-License-Identifier: GPL-3.0-or-later
#include "displayFit.h"

#include <algorithm>
#include <cmath>

namespace DisplayFit {

namespace {

// Rounding in the font engine may make a glyph a little wider than its
// measure at another size: every width keeps this share in hand.
constexpr double widthReserve = 0.98;

// The board's two forms, in characters of the board's font and in its line
// spacing. A row of numbers is a letter, a gap, then fifteen cells apart by
// a share of a character; a column of numbers stands under its letter, the
// columns apart by at least a character, the lines one line spacing apart.
// The board may take at most `heightShare` of the screen's height, so the
// current number above it stays large.
struct Form
{
    double letterCharacters; // across a letter's cell
    double letterGap;        // from the letter's cell to the first number
    double numberGap;        // between two cells
    double rowLines;         // from one line of numbers to the next, at least
    double heightShare;
};
constexpr Form rowsForm {1, 0.5, 0.42, 1.25, 0.68};
constexpr Form columnsForm {numberCharacters, 0, 1, 1, 0.72};

// The board takes at least this share of the screen's area: its rows or
// columns spread apart to fill it.
constexpr double boardAreaShare = 0.52;

// Across and down, in characters and lines: the rows' form is fifteen
// cells across and five lines down, the columns' five across and sixteen
// down (the letters' line and fifteen numbers).
double rowsAcross()
{
    return rowsForm.letterCharacters + rowsForm.letterGap + 15 * numberCharacters + 14 * rowsForm.numberGap;
}
double rowsDown()
{
    return 4 * rowsForm.rowLines + 1;
}
double columnsAcross()
{
    return 5 * numberCharacters + 4 * columnsForm.numberGap;
}
double columnsDown()
{
    return 16 * columnsForm.rowLines;
}

double halfPointsBelow(double points)
{
    return std::max(0.5, std::floor(points * 2) / 2);
}

double pointsFor(const QSizeF &space, double across, double down, const FontMeasures &font)
{
    const double byWidth = space.width() * widthReserve / (across * font.advancePerPoint);
    const double byHeight = space.height() / (down * font.lineSpacingPerPoint);
    return halfPointsBelow(std::min(byWidth, byHeight));
}

// The board at the bottom of the screen, centred, its rows or columns
// spread until it holds its share of the screen's area.
void placeBoard(Layout &l, const QSizeF &screen, double margin, const FontMeasures &font)
{
    const double w = screen.width();
    const double h = screen.height();
    const Form &form = l.columns ? columnsForm : rowsForm;
    const double spaceWidth = w - 2 * margin;
    const double spaceHeight = h * form.heightShare - margin;
    const double advance = l.boardPoints * font.advancePerPoint;
    const double line = l.boardPoints * font.lineSpacingPerPoint;
    const double area = boardAreaShare * w * h;
    l.cellWidth = numberCharacters * advance;
    l.cellHeight = line;
    // Down first for rows (their width is what limits them), across first
    // for columns; then the other way where the share is not yet held.
    const double leastWidth = (l.columns ? columnsAcross() : rowsAcross()) * advance;
    const double leastHeight = (l.columns ? columnsDown() : rowsDown()) * line;
    const double mostWidth = std::max(spaceWidth, leastWidth);
    const double mostHeight = std::max(spaceHeight, leastHeight);
    double width = leastWidth;
    double height = leastHeight;
    if (l.columns) {
        width = std::clamp(area / height, leastWidth, mostWidth);
        height = std::clamp(area / width, leastHeight, mostHeight);
    } else {
        height = std::clamp(area / width, leastHeight, mostHeight);
        width = std::clamp(area / height, leastWidth, mostWidth);
    }
    const double letters = l.columns ? 0 : (form.letterCharacters + form.letterGap) * advance;
    l.columnPitch = (width - letters - l.cellWidth) / (l.columns ? 4 : 14);
    l.rowPitch = (height - line) / (l.columns ? 15 : 4);
    const double left = std::round((w - width) / 2);
    const double top = std::round(h - margin - height);
    if (l.columns) {
        l.letters = QRectF(left, top, width, line);
        l.numbers = QRectF(left, top + l.rowPitch, width, height - l.rowPitch);
    } else {
        l.letters = QRectF(left, top, form.letterCharacters * advance, height);
        l.numbers = QRectF(left + letters, top, width - letters, height);
    }
}

// The panels and the card in the strip above the board.
void placePanels(Layout &l, const QRectF &strip, double margin)
{
    if (strip.width() >= 1.5 * strip.height()) {
        // Side by side: the current number, the past numbers over the count,
        // and the card under its name at the right. On a squarer screen the
        // strip is tall: the card keeps to a share of its width, so the
        // current number stays large.
        const double nameHeight = std::round(0.16 * strip.height());
        const double side = std::min(strip.height() - nameHeight, std::round(0.28 * strip.width()));
        l.patternName.box = QRectF(strip.right() - side, strip.top(), side, nameHeight);
        l.card = QRectF(strip.right() - side, strip.bottom() - side, side, side);
        const double rest = strip.width() - side - 2 * margin;
        const double currentWidth = std::round(0.4 * rest);
        l.current.box = QRectF(strip.left(), strip.top(), currentWidth, strip.height());
        const double columnLeft = l.current.box.right() + margin;
        const double columnWidth = l.card.left() - margin - columnLeft;
        const double pastHeight = std::round(0.55 * strip.height());
        l.past.box = QRectF(columnLeft, strip.top(), columnWidth, pastHeight);
        l.count.box = QRectF(columnLeft, l.past.box.bottom(), columnWidth, strip.height() - pastHeight);
    } else {
        // One above the other.
        const double height = strip.height();
        l.current.box = QRectF(strip.left(), strip.top(), strip.width(), std::round(0.36 * height));
        l.past.box = QRectF(strip.left(), l.current.box.bottom(), strip.width(), std::round(0.16 * height));
        l.count.box = QRectF(strip.left(), l.past.box.bottom(), strip.width(), std::round(0.1 * height));
        l.patternName.box
            = QRectF(strip.left(), l.count.box.bottom() + margin, strip.width(), std::round(0.08 * height));
        const double cardTop = l.patternName.box.bottom();
        const double side = std::max(0.0, std::min(strip.width(), strip.bottom() - cardTop));
        l.card = QRectF(std::round(strip.center().x() - side / 2), cardTop, side, side);
    }
}

// On a tall screen the strip above the board is tall too, and side by side
// the current number is held by its narrow share of the width. There the
// current number, the past numbers and the count may stand one above the
// other left of the card, each across the whole column and as high as its
// text at that width needs, all shrunk alike where the strip is lower.
void placePanelsStacked(Layout &l, const QRectF &strip, double margin, const FontMeasures &font)
{
    const double width = l.card.left() - margin - strip.left();
    const double perLine = font.lineSpacingPerPoint / (font.advancePerPoint / widthReserve);
    const double current = width * perLine / currentCharacters;
    const double past = width * perLine / pastCharacters;
    const double count = width * perLine / countCharacters;
    const double shrink = std::min(1.0, strip.height() / (current + past + count));
    const double currentHeight = std::floor(current * shrink);
    const double pastHeight = std::floor(past * shrink);
    l.current.box = QRectF(strip.left(), strip.top(), width, currentHeight);
    l.past.box = QRectF(strip.left(), l.current.box.bottom(), width, pastHeight);
    l.count.box = QRectF(strip.left(), l.past.box.bottom(), width, strip.bottom() - l.past.box.bottom());
}

void fitPanelTexts(Layout &l, const FontMeasures &font)
{
    l.current.points = fittingPoints(l.current.box.size(), currentCharacters, font);
    l.past.points = fittingPoints(l.past.box.size(), pastCharacters, font);
    // The count is no larger than the board's numbers: the board is what
    // the players read.
    l.count.points = std::min(l.boardPoints, fittingPoints(l.count.box.size(), countCharacters, font));
    l.patternName.points = fittingPoints(l.patternName.box.size(), patternNameCharacters, font);
}

} // namespace

double fittingPoints(const QSizeF &box, double characters, const FontMeasures &font)
{
    return pointsFor(box, characters, 1, font);
}

Layout fit(const QSizeF &screen, const FontMeasures &font)
{
    Layout layout;
    const double w = screen.width();
    const double h = screen.height();
    const double margin = std::round(0.02 * std::min(w, h));

    // The form that gives the larger numbers; rows when both are as large.
    const QSizeF space(w - 2 * margin, 0);
    const double byRows
        = pointsFor(QSizeF(space.width(), h * rowsForm.heightShare - margin), rowsAcross(), rowsDown(), font);
    const double byColumns
        = pointsFor(QSizeF(space.width(), h * columnsForm.heightShare - margin), columnsAcross(), columnsDown(), font);
    layout.columns = byColumns > byRows;
    layout.boardPoints = layout.columns ? byColumns : byRows;
    placeBoard(layout, screen, margin, font);

    const double boardTop = layout.letters.united(layout.numbers).top();
    const QRectF strip(margin, margin, w - 2 * margin, boardTop - 2 * margin);
    placePanels(layout, strip, margin);
    fitPanelTexts(layout, font);
    // Stacked where that makes none of the panels' texts smaller and the
    // current number larger.
    if (strip.width() >= 1.5 * strip.height()) {
        Layout stacked = layout;
        placePanelsStacked(stacked, strip, margin, font);
        fitPanelTexts(stacked, font);
        if (stacked.current.points > layout.current.points && stacked.past.points >= layout.past.points
            && stacked.count.points >= layout.count.points)
            layout = stacked;
    }

    // The word "BINGO" at its largest on the main window, 300 points.
    constexpr double largestWord = 300;
    layout.wordScale = std::min(1.0, fittingPoints(QSizeF(w * 0.9, h * 0.9), 5, font) / largestWord);
    return layout;
}

QRectF numberBox(const Layout &l, int number)
{
    const int line = (number - 1) / 15;
    const int place = (number - 1) % 15;
    // Rows: line is the row and place the column; columns: the other way.
    const int row = l.columns ? place : line;
    const int column = l.columns ? line : place;
    return QRectF(l.numbers.left() + column * l.columnPitch, l.numbers.top() + row * l.rowPitch, l.cellWidth,
                  l.cellHeight);
}

QRectF letterBox(const Layout &l, int letter)
{
    if (l.columns)
        return QRectF(l.letters.left() + letter * l.columnPitch, l.letters.top(), l.cellWidth, l.cellHeight);
    return QRectF(l.letters.left(), l.letters.top() + letter * l.rowPitch, l.letters.width(), l.cellHeight);
}

} // namespace DisplayFit
