// SPDX-License-Identifier: GPL-3.0-or-later
#include "printLoader.h"

#include "shell/startup/programModule.h"

#include <utility>

namespace {

// Sends help and card printing to their entries in the print module. Both go through run, which
// gets the function, calls it with the arguments unchanged and reports whether it could be called.
// Each entry has its own cached pointer, so setting one by hand leaves the other as it is.
KalvexPrintHelp g_entry = nullptr;
KalvexPrintCards g_cardsEntry = nullptr;

// Runs one of the module's entries, loading the module first if need be.
template <typename Entry, typename... Args> bool run(Entry &cache, const char *symbol, Args &&...args)
{
    const Entry entry = ProgramModule::entryPoint(cache, KALVEX_PRINT_MODULE, symbol, QStringLiteral("Printing"));
    // Nothing has been printed at this point, and the caller's false stands for a module or entry
    // that could not be had.
    if (!entry)
        return false;
    // The arguments are forwarded as references, so the document name and the card job are not
    // copied on the way.
    entry(std::forward<Args>(args)...);
    return true;
}

} // namespace

namespace PrintLoader {

bool printHelp(QWidget *parent, const QString &documentName, QTextDocument *document, int selStart, int selLength)
{
    return run(g_entry, KALVEX_PRINT_ENTRY, parent, documentName, document, selStart, selLength);
}

bool printCards(QWidget *parent, const CardPrintJob &job)
{
    return run(g_cardsEntry, KALVEX_PRINT_CARDS_ENTRY, parent, job);
}

void setEntry(KalvexPrintHelp entry)
{
    g_entry = entry;
}

void setCardsEntry(KalvexPrintCards entry)
{
    g_cardsEntry = entry;
}

} // namespace PrintLoader
