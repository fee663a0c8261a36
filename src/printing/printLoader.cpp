// SPDX-License-Identifier: GPL-3.0-or-later
#include "printLoader.h"

#include "modules/programModule.h"
#include "shell/errors/messageBox.h"

#include <QList>
#include <QPointer>
#include <QWidget>

#include <utility>

namespace {

KalvexPrintHelp g_entry = nullptr;
KalvexPrintCards g_cardsEntry = nullptr;

// The prints under way, each deleting itself when done.
QList<QPointer<QObject>> g_running;

void report(QWidget *parent, const QString &message)
{
    MessageBox::show(message, QMessageBox::Ok, QMessageBox::Warning);
    // The keyboard goes back to the window the print was started from,
    // without a window manager too.
    if (parent)
        parent->window()->activateWindow();
}

// Runs one of the module's entries, loading the module first if need be.
template <typename Entry, typename... Args> bool run(Entry &cache, const char *symbol, Args &&...args)
{
    const Entry entry = ProgramModule::entryPoint(cache, KALVEX_PRINT_MODULE, symbol, QStringLiteral("Printing"));
    if (!entry)
        return false;
    g_running.removeAll(nullptr);
    if (QObject *started = entry(std::forward<Args>(args)..., &report))
        g_running.append(started);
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

bool printing()
{
    g_running.removeAll(nullptr);
    return !g_running.isEmpty();
}

void stopPrinting()
{
    // Each run cancels its print and waits for its thread as it goes.
    const QList<QPointer<QObject>> running = std::exchange(g_running, {});
    for (const QPointer<QObject> &run : running)
        delete run.data();
}

void Hooks::setEntry(KalvexPrintHelp entry)
{
    g_entry = entry;
}

void Hooks::setCardsEntry(KalvexPrintCards entry)
{
    g_cardsEntry = entry;
}

} // namespace PrintLoader
