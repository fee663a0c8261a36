// SPDX-License-Identifier: GPL-3.0-or-later
#include "cardEntry.h"

#include "cardNumbers.h"

namespace CardEntry {

int wholeNumber(const QString &text)
{
    const QString digits = text.trimmed();
    // Seven digits hold every card number; more cannot name one.
    if (digits.isEmpty() || digits.size() > 7)
        return -1;
    int value = 0;
    for (QChar c : digits) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return -1;
        value = value * 10 + (c.unicode() - '0');
    }
    return value;
}

Reading read(const QString &seriesText, const QString &numberText)
{
    Reading reading;
    reading.series = wholeNumber(seriesText);
    reading.number = wholeNumber(numberText);
    if (!CardNumbers::validSeries(reading.series)) {
        reading.message = QStringLiteral("The series must be a whole number from 1 to 9999.");
    } else if (!CardNumbers::validCard(reading.number)) {
        reading.message = numberText.trimmed().isEmpty()
            ? QStringLiteral("Type the card's number, from 1 to 999999.")
            : QStringLiteral("The card number must be a whole number from 1 to 999999.");
    } else {
        reading.ok = true;
    }
    return reading;
}

} // namespace CardEntry
