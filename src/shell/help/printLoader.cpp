// SPDX-License-Identifier: GPL-3.0-or-later
#include "printLoader.h"

#include "shell/startup/programModule.h"

namespace {

KalvexPrintHelp g_entry = nullptr;

} // namespace

namespace PrintLoader {

bool printHelp(QWidget *parent, const QString &documentName, QTextDocument *document, int selStart, int selLength)
{
    const KalvexPrintHelp print
        = ProgramModule::entryPoint(g_entry, KALVEX_PRINT_MODULE, KALVEX_PRINT_ENTRY, QStringLiteral("Printing"));
    if (!print)
        return false;
    print(parent, documentName, document, selStart, selLength);
    return true;
}

void setEntry(KalvexPrintHelp entry)
{
    g_entry = entry;
}

} // namespace PrintLoader
