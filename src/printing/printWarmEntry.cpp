// SPDX-License-Identifier: GPL-3.0-or-later
#include "printEntry.h"

#include <QDir>
#include <QLibrary>
#include <QLibraryInfo>
#include <QPrinter>
#include <QPrinterInfo>
#include <QtGlobal>

extern "C" Q_DECL_EXPORT void kalvexPreparePrinting()
{
    // The toolkit loads its printing plugin from this folder when first
    // asked for a printer; a library loaded here stays loaded, so that its
    // loading then finds it mapped already. Loading a library is safe on
    // any thread, making the plugin is not: that is left to the GUI thread.
    const QDir folder(QLibraryInfo::path(QLibraryInfo::PluginsPath) + QStringLiteral("/printsupport"));
    for (const QString &name : folder.entryList(QDir::Files)) {
        if (!QLibrary::isLibrary(name))
            continue;
        QLibrary plugin(folder.filePath(name));
        plugin.load();
    }
}

extern "C" Q_DECL_EXPORT bool kalvexWarmPrinting(int step)
{
    switch (step) {
    case 0:
        // Makes the plugin and reads the printer list from the print server.
        QPrinterInfo::defaultPrinterName();
        return true;
    case 1: {
        // A printer set up and dropped. Building a printer dialog ahead is
        // one step of more than a frame, and is left to the dialog's opening.
        QPrinter printer(QPrinter::HighResolution);
        return false;
    }
    default:
        return false;
    }
}
