// SPDX-License-Identifier: GPL-3.0-or-later
#include "typedEntry.h"

#include <cmath>

namespace TypedEntry {

namespace {

bool isBlank(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t');
}

bool isDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

std::optional<int> inRange(std::optional<double> value)
{
    // Tested while still a double, so a huge value never reaches the conversion to int. The limits
    // are wider than 1 to 75 because rounding comes after: 0.6 becomes 1, while 0.5 becomes 0 and
    // 75.5 becomes 76, which the second test turns away.
    if (!value || !(*value > 0 && *value < 76))
        return std::nullopt;
    const int n = int(roundHalfEven(*value));
    if (n < 1 || n > 75)
        return std::nullopt;
    return n;
}

} // namespace

std::optional<double> number(const QString &text)
{
    int i = 0;
    const int n = int(text.size());
    while (i < n && isBlank(text[i]))
        ++i;
    const int start = i;
    if (i < n && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-')))
        ++i;
    int digits = 0;
    while (i < n && isDigit(text[i])) {
        ++i;
        ++digits;
    }
    if (i < n && text[i] == QLatin1Char('.')) {
        ++i;
        while (i < n && isDigit(text[i])) {
            ++i;
            ++digits;
        }
    }
    const int end = i;
    while (i < n && isBlank(text[i]))
        ++i;
    // No digits rules out an empty text, a lone sign or a lone point; stopping short of the end
    // rules out "12a" and "1 2".
    if (digits == 0 || i != n)
        return std::nullopt;
    bool ok = false;
    const double value = text.mid(start, end - start).toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

double roundHalfEven(double value)
{
    const double lower = std::floor(value);
    const double fraction = value - lower;
    if (fraction > 0.5)
        return lower + 1;
    if (fraction < 0.5)
        return lower;
    // Only an exact half gets here: 2.5 has the even lower neighbour 2 and stays there, 3.5 goes
    // up to 4.
    return std::fmod(lower, 2.0) == 0 ? lower : lower + 1;
}

std::optional<int> calledNumber(const QString &text)
{
    // A text that reads as a number is settled here, even when it is out of range and calls
    // nothing.
    if (const auto value = number(text))
        return inRange(value);
    if (text.isEmpty())
        return std::nullopt;
    const QChar letter = text.at(0).toUpper();
    if (!QStringLiteral("BINGO").contains(letter))
        return std::nullopt;
    // Blanks after the letter are skipped by number(), so "B 7" gives 7; a letter alone leaves an
    // empty text and calls nothing.
    return inRange(number(text.mid(1, 2)));
}

KeyElsewhere keyElsewhere(QChar typed)
{
    // QChar::isDigit also accepts the digits of other scripts, which number() does not read; the
    // limit keeps them out of the box.
    if (typed.isDigit() && typed.unicode() < 128)
        return KeyElsewhere::Type;
    switch (typed.toUpper().unicode()) {
    case 'B':
    case 'I':
    case 'N':
    case 'G':
    case 'O':
        return KeyElsewhere::Type;
    case 'R':
    case 'P':
        return KeyElsewhere::Handle;
    default:
        return KeyElsewhere::Button;
    }
}

} // namespace TypedEntry
