// SPDX-License-Identifier: GPL-3.0-or-later
#include "helpPrinting.h"
#include "printing/printEntry.h"

#include <QtGlobal>

// C linkage keeps the name unmangled, so the symbol can be looked up in the library by the plain
// string kalvexPrintHelp.
extern "C" Q_DECL_EXPORT QObject *kalvexPrintHelp(QWidget *parent, const QString &documentName, QTextDocument *document,
                                                  int selStart, int selLength, PrintReport report)
{
    return HelpPrinting::print(parent, documentName, document, selStart, selLength, report);
}
