// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>
#include <QRectF>
#include <QStringList>

// The verdict's words as the check view sets them: wrapped onto lines and
// shrunk to fit their box, never below the readable size, so that every
// number still needed shows.
namespace VerdictText {

// A capital 8 pixels high: about where a line stops being readable from a
// chair in the hall, and from the caller's seat.
constexpr double readableCapHeight = 8;

struct Fit
{
    QFont font;
    // The lines, top to bottom, each within the box's width; a line breaks
    // only after a comma or between words, never inside "B 5".
    QStringList lines;
    double lineHeight = 0;
    // The height the lines take.
    double height() const { return lineHeight * lines.size(); }
};

// The largest size up to `pixels` at which `text` fits `box` on at most
// `mostLines` lines; where none does, the readable size, on as many lines
// as it takes (the box is then too low, and the caller gives it room).
Fit fit(const QString &text, const QSizeF &box, double pixels, int mostLines);

// The smallest type size whose capitals stand readableCapHeight high.
double readablePixels();

} // namespace VerdictText
