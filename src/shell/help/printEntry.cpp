// SPDX-License-Identifier: GPL-3.0-or-later
#include "printEntry.h"
#include "helpPrinting.h"

#include <QtGlobal>

// The print module's exported function: C linkage keeps its symbol name plain for the lookup by
// KALVEX_PRINT_ENTRY, and its parameters must match KalvexPrintHelp, as nothing checks them at run
// time.
extern "C" Q_DECL_EXPORT void kalvexPrintHelp(QWidget *parent, const QString &documentName, QTextDocument *document,
                                              int selStart, int selLength)
{
    HelpPrinting::print(parent, documentName, document, selStart, selLength);
}
