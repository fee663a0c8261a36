// SPDX-License-Identifier: GPL-3.0-or-later
#include "boardText.h"

#include "typedEntry.h"

namespace BoardText {

QString numbers()
{
    QString text;
    for (int n = 1; n <= 75; ++n) {
        text += QString::number(n).rightJustified(cellWidth, QLatin1Char(' '));
        // Breaks follow 15, 30, 45 and 60; none follows 75, so the text ends with its last cell.
        if (n % 15 == 0 && n < 75)
            text += QStringLiteral("\r\n\r\n");
    }
    return text;
}

int cellPosition(int number)
{
    // Each full row before the number adds four break characters: 16 starts at 3 * 15 + 4 = 49,
    // while 15 starts at 42.
    return cellWidth * (number - 1) + 4 * ((number - 1) / 15);
}

QString bigLetters()
{
    return QStringLiteral("B\r\n\r\nI\r\n\r\nN\r\n\r\nG\r\n\r\nO");
}

QString smallLetters()
{
    return QStringLiteral("B\r\nI\r\nN\r\nG\r\nO");
}

double drawnFontSize(const QString &text)
{
    const auto size = TypedEntry::number(text);
    // Zero and negative sizes fall back to 33 as well.
    return size && *size > 0 ? *size : 33.0;
}

std::optional<QString> enteredFontSize(const QString &text)
{
    const auto size = TypedEntry::number(text);
    if (!size)
        return std::nullopt;
    if (*size < 5)
        return QStringLiteral("5");
    if (*size > 100)
        return QStringLiteral("100");
    return text;
}

} // namespace BoardText
