// SPDX-License-Identifier: GPL-3.0-or-later
#include "callRules.h"

#include <algorithm>
#include <limits>

namespace CallRules {

namespace {

struct Column
{
    int last;
    const char *letter;
    const char *word;
};

// The columns must stay in ascending order, because the search takes the first one that fits.
constexpr Column columns[] = {
    {15, "B", "Bee, "}, {30, "I", "Eye, "}, {45, "N", "En, "}, {60, "G", "Gee, "}, {75, "O", "Oh, "},
};

// The first column whose last number is not below the given one wins: 16 passes over B (15) and
// stops at I (30).
const Column &columnOf(int number)
{
    for (const Column &c : columns) {
        if (number <= c.last)
            return c;
    }
    return columns[4];
}

} // namespace

QString columnLetter(int number)
{
    return QString::fromLatin1(columnOf(number).letter);
}

QString spokenWord(int number)
{
    return QString::fromLatin1(columnOf(number).word);
}

QString currentNumberText(int number)
{
    return columnLetter(number) + QString::number(number);
}

QString pastEntry(int number)
{
    // Zero marks a slot not yet filled; without this test it would show as "B0".
    if (number == 0)
        return QString();
    QString entry = currentNumberText(number);
    if (number < 10)
        entry += QLatin1Char(' ');
    return entry;
}

QString pastNumbersText(const std::array<qint16, 6> &lastCalls)
{
    QString text;
    // Slot 1 is left out, being the current number. With 5 and 12 in slots 2 and 3 and the rest
    // empty, the text is "B5", two spaces, "B12" and three spaces.
    for (int slot = 2; slot <= 5; ++slot)
        text += pastEntry(lastCalls[slot]) + QLatin1Char(' ');
    return text;
}

void recordCall(std::array<qint16, 6> &lastCalls, qint16 number)
{
    // The oldest slot is filled first; going the other way would copy slot 1 over all the others.
    for (int slot = 5; slot >= 2; --slot)
        lastCalls[slot] = lastCalls[slot - 1];
    lastCalls[1] = number;
}

void orderCall(std::vector<qint16> &callOrder, qint16 number)
{
    if (std::find(callOrder.begin(), callOrder.end(), number) == callOrder.end())
        callOrder.push_back(number);
}

void orderUncall(std::vector<qint16> &callOrder, qint16 number)
{
    // A number that is not in the list leaves it unchanged, and the remaining calls keep their
    // order.
    callOrder.erase(std::remove(callOrder.begin(), callOrder.end(), number), callOrder.end());
}

qint16 countedOne(qint16 count)
{
    return count == std::numeric_limits<qint16>::max() ? count : qint16(count + 1);
}

} // namespace CallRules
