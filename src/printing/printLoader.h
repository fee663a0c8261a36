// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "printEntry.h"

class TestHooks;

// Printing the help text and the cards goes through the print module, loaded from beside
// the executable the first time it is asked for. While the module cannot be
// loaded, printing raises that error and prints nothing; it is tried again
// at the next print.
namespace PrintLoader {

// HelpPrinting::print, from the module. Returns false with the error raised
// when the module could not be loaded. The print goes on after the return,
// on a thread of its own; a failure is told in a message box.
bool printHelp(QWidget *parent, const QString &documentName, QTextDocument *document, int selStart, int selLength);

// CardPrinting::print, from the module; as above.
bool printCards(QWidget *parent, const CardPrintJob &job);

// Whether a print is under way.
bool printing();
// Cancels every print under way and waits for each to stop: the program is
// closing.
void stopPrinting();

// Tests link the module's code in and hand its functions over here, through
// TestHooks (tests/support/testHooks.h) and nothing else; the module is then
// not loaded. Null goes back to loading it.
class Hooks
{
    friend class ::TestHooks;

    static void setEntry(KalvexPrintHelp entry);
    static void setCardsEntry(KalvexPrintCards entry);
};

} // namespace PrintLoader
