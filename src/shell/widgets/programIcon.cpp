// SPDX-License-Identifier: GPL-3.0-or-later
#include "programIcon.h"

#include <QDir>

QIcon programIcon()
{
    // The PNGs the build rendered from the SVG, one file per size.
    QIcon icon;
    const QDir icons(QStringLiteral(":/icons"));
    for (const QString &name : icons.entryList(QDir::Files))
        icon.addFile(icons.filePath(name));
    return icon;
}
