// SPDX-License-Identifier: GPL-3.0-or-later
#include "cardEntry.h"

#include "cardNumbers.h"

namespace CardEntry {

int wholeNumber(const QString &text)
{
    // Leading zeros count towards the length, so "00000012" is refused although its value is 12.
    const QString digits = text.trimmed();
    // Seven digits hold every card number; more cannot name one.
    if (digits.isEmpty() || digits.size() > 7)
        return -1;
    int value = 0;
    for (QChar c : digits) {
        // Compared with the ASCII digits themselves, since QChar::isDigit would also accept digits
        // of other scripts, for which subtracting '0' gives a wrong value.
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return -1;
        // "407" builds up as 4, 40, 407. The length limit caps the result at 9999999, so an int
        // cannot overflow.
        value = value * 10 + (c.unicode() - '0');
    }
    return value;
}

namespace {

const QString seriesRange = QStringLiteral("The series must be a whole number from 1 to 9999.");

QString cardRange(const QString &which)
{
    return QStringLiteral("The %1 must be a whole number from 1 to 999999.").arg(which);
}

} // namespace

// Both numbers are filled in even when ok stays false, with -1 for unreadable text, and the
// message names only the first fault, the series before the card.
Reading read(const QString &seriesText, const QString &numberText)
{
    Reading reading;
    reading.series = wholeNumber(seriesText);
    reading.number = wholeNumber(numberText);
    if (!CardNumbers::validSeries(reading.series)) {
        reading.message = seriesRange;
    } else if (!CardNumbers::validCard(reading.number)) {
        // An empty box and a mistyped number both read as -1; only the text itself tells them
        // apart for the message.
        reading.message = numberText.trimmed().isEmpty() ? QStringLiteral("Type the card's number, from 1 to 999999.")
                                                         : cardRange(QStringLiteral("card number"));
    } else {
        reading.ok = true;
    }
    return reading;
}

Range readRange(const QString &seriesText, const QString &firstText, const QString &lastText)
{
    Range range;
    range.series = wholeNumber(seriesText);
    range.first = wholeNumber(firstText);
    range.last = wholeNumber(lastText);
    // The ends are compared only after both have proved valid, so a -1 never enters the
    // subtraction. The range includes both ends, hence >=: cards 1 to 10000 differ by 9999 and
    // pass, 1 to 10001 are refused.
    if (!CardNumbers::validSeries(range.series))
        range.message = seriesRange;
    else if (!CardNumbers::validCard(range.first))
        range.message = cardRange(QStringLiteral("first card"));
    else if (!CardNumbers::validCard(range.last))
        range.message = cardRange(QStringLiteral("last card"));
    else if (range.last < range.first)
        range.message = QStringLiteral("The last card must not come before the first.");
    else if (range.last - range.first >= mostPerPrint)
        range.message = QStringLiteral("One print holds at most %1 cards.").arg(mostPerPrint);
    else
        range.ok = true;
    return range;
}

} // namespace CardEntry
