// SPDX-License-Identifier: GPL-3.0-or-later
#include "modulePrinting.h"

#include "shell/errors/runTimeError.h"
#include "shell/startup/programModule.h"

namespace {

// Prints the help text through a function looked up in the print module. entryPoint keeps the
// pointer here once it is found, so later prints skip the lookup. setEntry writes the same
// pointer, and a function set there is used without any lookup.
KalvexPrintHelp g_entry = nullptr;

KalvexPrintHelp entryPoint(QString *failure)
{
    // A null result is not remembered as a failure: the next print looks again.
    if (!g_entry)
        g_entry = reinterpret_cast<KalvexPrintHelp>(
            ProgramModule::resolve(KALVEX_PRINT_MODULE, KALVEX_PRINT_ENTRY, failure));
    return g_entry;
}

} // namespace

namespace ModulePrinting {

bool printHelp(QWidget *parent, const QString &documentName, QTextDocument *document, int selStart, int selLength)
{
    QString failure;
    const KalvexPrintHelp print = entryPoint(&failure);
    if (!print) {
        Err::Raise(Err::CannotCreateObject, QStringLiteral("Printing could not be started: ") + failure);
        return false;
    }
    print(parent, documentName, document, selStart, selLength);
    // The entry returns nothing, so true means that it ran, not that a page was printed.
    return true;
}

void setEntry(KalvexPrintHelp entry)
{
    g_entry = entry;
}

} // namespace ModulePrinting
