// SPDX-License-Identifier: GPL-3.0-or-later
#include "verdictText.h"

#include "cardPainter.h"

#include <QFontMetricsF>

#include <cmath>

namespace VerdictText {

namespace {

// The pieces a line may break between: "still needed:", then each "B 5,"
// whole, or the words of anything else.
QStringList pieces(const QString &text)
{
    // Empty text gives no pieces, hence no lines and a height of 0.
    QStringList made;
    const QStringList words = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (int i = 0; i < words.size(); ++i) {
        const QString &word = words[i];
        // A column letter stays with its number.
        const bool letter = word.size() == 1 && QStringLiteral("BINGO").contains(word[0]) && i + 1 < words.size()
            && words[i + 1][0].isDigit();
        // "needed:", "B", "5," becomes "needed:" and "B 5,"; the number is then used up, hence the
        // extra step.
        if (letter) {
            made << word + QLatin1Char(' ') + words[i + 1];
            ++i;
        } else {
            made << word;
        }
    }
    return made;
}

// Fills each line as far as it goes. A piece wider than the width is not broken but gets a line to
// itself, which fits then has to measure.
QStringList wrap(const QStringList &parts, const QFontMetricsF &metrics, double width)
{
    QStringList lines;
    QString line;
    for (const QString &part : parts) {
        const QString longer = line.isEmpty() ? part : line + QLatin1Char(' ') + part;
        if (!line.isEmpty() && metrics.horizontalAdvance(longer) > width) {
            lines << line;
            line = part;
        } else {
            line = longer;
        }
    }
    if (!line.isEmpty())
        lines << line;
    return lines;
}

// Wraps at one given size without judging the result, so fit can also use it for the last resort.
Fit at(const QStringList &parts, const QSizeF &box, double pixels)
{
    Fit made;
    made.font = CardPainter::font(pixels);
    const QFontMetricsF metrics(made.font);
    made.lines = wrap(parts, metrics, box.width());
    made.lineHeight = metrics.height();
    return made;
}

bool fits(const Fit &f, const QSizeF &box, int mostLines)
{
    if (f.lines.size() > mostLines || f.height() > box.height())
        return false;
    const QFontMetricsF metrics(f.font);
    for (const QString &line : f.lines) {
        if (metrics.horizontalAdvance(line) > box.width())
            return false;
    }
    return true;
}

} // namespace

double readablePixels()
{
    // Measured once, at the first call, and kept. Capitals are lower than the type size, so the
    // search starts at 8 and climbs: were they 0.7 of it, 11 would give 7.7 and 12, at 8.4, would
    // be the answer.
    static const double pixels = [] {
        double size = readableCapHeight;
        while (QFontMetricsF(CardPainter::font(size)).capHeight() < readableCapHeight)
            size += 1;
        return size;
    }();
    return pixels;
}

Fit fit(const QString &text, const QSizeF &box, double pixels, int mostLines)
{
    const QStringList parts = pieces(text);
    const double smallest = readablePixels();
    // From the size asked for down, a few per cent at a time.
    for (double size = std::max(pixels, smallest); size > smallest; size = std::floor(size * 0.94)) {
        Fit tried = at(parts, box, size);
        if (fits(tried, box, mostLines))
            return tried;
    }
    // Returned untested, so it may overrun the box; the caller can read the room needed from
    // height(), as the tall card view does.
    return at(parts, box, smallest);
}

} // namespace VerdictText
