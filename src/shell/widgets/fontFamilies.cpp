// SPDX-License-Identifier: GPL-3.0-or-later
#include "fontFamilies.h"

#include <QFontDatabase>
#include <QHash>
#include <QMutex>

namespace FontFamilies {

namespace {

struct StandIn
{
    const char *named;
    const char *metricTwin;
};

// Each pair has the same advance widths, so captions and the board's cells
// fit as the program's design measures them.
const StandIn standIns[] = {
    {"Courier New", "Liberation Mono"},
    {"Arial", "Liberation Sans"},
};

} // namespace

QString installed(const QString &family)
{
    // Fonts installed while the program runs are not looked for: the answer
    // is the one the first window was built with. Printing and the players'
    // display's preparation ask from threads of their own.
    static QMutex guard;
    static QHash<QString, QString> answers;
    const QMutexLocker lock(&guard);
    const auto known = answers.constFind(family);
    if (known != answers.constEnd())
        return *known;

    QString answer = family;
    for (const StandIn &pair : standIns) {
        if (family.compare(QLatin1String(pair.named), Qt::CaseInsensitive) != 0)
            continue;
        const QStringList families = QFontDatabase::families();
        const QString twin = QString::fromLatin1(pair.metricTwin);
        if (!families.contains(family, Qt::CaseInsensitive) && families.contains(twin, Qt::CaseInsensitive))
            answer = twin;
        break;
    }
    answers.insert(family, answer);
    return answer;
}

} // namespace FontFamilies
