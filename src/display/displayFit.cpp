// SPDX-License-Identifier: GPL-3.0-or-later
#include "displayFit.h"

#include <algorithm>
#include <cmath>

namespace DisplayFit {

namespace {

// Rounding in the font engine may make a glyph a little wider than its
// measure at another size: every width keeps this share in hand.
constexpr double widthReserve = 0.98;

// The board takes at most this share of the screen's height, so the
// current number above it stays large on a wide screen.
constexpr double boardHeightShare = 0.68;

double halfPointsBelow(double points)
{
    return std::max(0.5, std::floor(points * 2) / 2);
}

} // namespace

double fittingPoints(const QSizeF &box, int characters, const FontMeasures &font)
{
    const double byWidth = box.width() * widthReserve / (characters * font.advancePerPoint);
    const double byHeight = box.height() / font.lineSpacingPerPoint;
    return halfPointsBelow(std::min(byWidth, byHeight));
}

Layout fit(const QSizeF &screen, const FontMeasures &font)
{
    Layout layout;
    const double w = screen.width();
    const double h = screen.height();
    const double margin = std::round(0.02 * std::min(w, h));

    // The board: as large as its rows allow across the screen, and within
    // its share of the height; it stands at the bottom, centred.
    const QSizeF boardSpace(w - 2 * margin, h * boardHeightShare - margin);
    layout.boardPoints
        = fittingPoints(QSizeF(boardSpace.width(), boardSpace.height() / boardLines), boardCharacters, font);
    const double advance = layout.boardPoints * font.advancePerPoint;
    const double line = layout.boardPoints * font.lineSpacingPerPoint;
    const double boardWidth = boardCharacters * advance;
    const double boardHeight = boardLines * line;
    const double boardLeft = std::round((w - boardWidth) / 2);
    const double boardTop = std::round(h - margin - boardHeight);
    layout.letters = QRectF(boardLeft, boardTop, letterCharacters * advance, boardHeight);
    layout.numbers = QRectF(layout.letters.right(), boardTop, rowCharacters * advance, boardHeight);
    layout.rowPitch = 2 * line;
    layout.cellPitch = cellCharacters * advance;

    // The strip above the board.
    const QRectF strip(margin, margin, w - 2 * margin, boardTop - 2 * margin);
    if (strip.width() >= 2.2 * strip.height()) {
        // Side by side: the current number, the past numbers over the count,
        // and the card at the right.
        // On a squarer screen the strip is tall: the card keeps to a share
        // of its width, so the current number stays large.
        const double side = std::min(strip.height(), std::round(0.28 * strip.width()));
        layout.card = QRectF(strip.right() - side, strip.top(), side, side);
        const double rest = strip.width() - side - 2 * margin;
        const double currentWidth = std::round(0.4 * rest);
        layout.current.box = QRectF(strip.left(), strip.top(), currentWidth, strip.height());
        const double columnLeft = layout.current.box.right() + margin;
        const double columnWidth = layout.card.left() - margin - columnLeft;
        const double pastHeight = std::round(0.55 * strip.height());
        layout.past.box = QRectF(columnLeft, strip.top(), columnWidth, pastHeight);
        layout.count.box = QRectF(columnLeft, layout.past.box.bottom(), columnWidth, strip.height() - pastHeight);
    } else {
        // One above the other, on a tall screen.
        const double top = strip.top();
        const double height = strip.height();
        layout.current.box = QRectF(strip.left(), top, strip.width(), std::round(0.4 * height));
        layout.past.box = QRectF(strip.left(), layout.current.box.bottom(), strip.width(), std::round(0.18 * height));
        layout.count.box = QRectF(strip.left(), layout.past.box.bottom(), strip.width(), std::round(0.12 * height));
        const double cardTop = layout.count.box.bottom() + margin;
        const double side = std::min(strip.width(), strip.bottom() - cardTop);
        layout.card = QRectF(std::round(strip.center().x() - side / 2), cardTop, side, side);
    }
    layout.current.points = fittingPoints(layout.current.box.size(), currentCharacters, font);
    layout.past.points = fittingPoints(layout.past.box.size(), pastCharacters, font);
    layout.count.points = fittingPoints(layout.count.box.size(), countCharacters, font);

    // The word "BINGO" at its largest on the main window, 300 points.
    constexpr double largestWord = 300;
    layout.wordScale = std::min(1.0, fittingPoints(QSizeF(w * 0.9, h * 0.9), 5, font) / largestWord);
    return layout;
}

} // namespace DisplayFit
