// SPDX-License-Identifier: GPL-3.0-or-later
#include "preparedPrinterDialog.h"
#include "printEntry.h"

#include <QDir>
#include <QLibrary>
#include <QLibraryInfo>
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

extern "C" Q_DECL_EXPORT bool kalvexWarmPrinting(int)
{
    return PreparedPrinterDialog::prepareStep();
}
