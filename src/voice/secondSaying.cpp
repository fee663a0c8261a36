// SPDX-License-Identifier: GPL-3.0-or-later
#include "secondSaying.h"

namespace SecondSaying {

namespace {

// The character at a position counted from 1; none past the end.
QString at(const QString &text, int position)
{
    return text.mid(position - 1, 1);
}

QString spelled(const QString &word, const QString &text, int first)
{
    return word + at(text, first) + QStringLiteral(" ,") + at(text, first + 1);
}

} // namespace

QString of(const QString &phrase)
{
    // Each rewrite keeps the first two characters, so at most one applies.
    QString text = phrase;
    if (text.startsWith(QLatin1String("Oh")))
        text = spelled(QStringLiteral("Oh, "), text, 5);
    if (text.startsWith(QLatin1String("Ge")))
        text = spelled(QStringLiteral("Gee, "), text, 6);
    if (text.startsWith(QLatin1String("En")))
        text = spelled(QStringLiteral("En, "), text, 5);
    if (text.startsWith(QLatin1String("Ey")))
        text = spelled(QStringLiteral("Eye, "), text, 6);
    if (text.startsWith(QLatin1String("Be"))) {
        if (text.size() != 6)
            text = spelled(QStringLiteral("Bee, "), text, 6);
        else if (at(text, 6) == QLatin1String("4"))
            text = QStringLiteral("And After");
        else
            text = QStringLiteral("Bee, ") + at(text, 6);
    }
    return text;
}

} // namespace SecondSaying
