// SPDX-License-Identifier: GPL-3.0-or-later
#include "textPositions.h"

#include <QtGlobal>

namespace TextPositions {

QString toCrLf(const QString &documentText)
{
    QString out = documentText;
    out.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return out;
}

QString fromCrLf(const QString &text)
{
    QString out = text;
    // Pairs go first: replacing single CRs before them would make two breaks of each pair.
    out.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    out.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return out;
}

int crLfLength(const QString &documentText)
{
    return int(documentText.size() + documentText.count(QLatin1Char('\n')));
}

int toDocument(const QString &documentText, int crLfPosition)
{
    if (crLfPosition <= 0)
        return 0;
    int counted = 0;
    for (int i = 0; i < documentText.size(); ++i) {
        const int width = documentText.at(i) == QLatin1Char('\n') ? 2 : 1;
        // In "a\nb" position 2 falls inside the break (1 + 2 > 2) and gives index 1; position 3
        // gives index 2.
        if (counted + width > crLfPosition)
            return i;
        counted += width;
    }
    return int(documentText.size());
}

} // namespace TextPositions
