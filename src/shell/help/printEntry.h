// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

struct CardPrintJob;
class QObject;
class QString;
class QTextDocument;
class QWidget;

// The entry point of the print module, the shared library that holds the
// printer dialog and everything else that needs the toolkit's printing
// support. It is loaded the first time the help text is printed, so that
// starting the program does not load the printing support. Its entries do
// what HelpPrinting::print and CardPrinting::print do; the cards' entry
// is defined with the cards.
//
// A print goes on after the entry returns, on a thread of its own: the
// entry returns the running print (it deletes itself when done; deleting
// it sooner cancels the print and waits for its thread), or null when
// nothing is printing. A print that fails is told to
// `report` with the whole message, in the program's words.
extern "C" {
using PrintReport = void (*)(QWidget *parent, const QString &message);
using KalvexPrintHelp = QObject *(*)(QWidget *parent, const QString &documentName, QTextDocument *document,
                                     int selStart, int selLength, PrintReport report);
using KalvexPrintCards = QObject *(*)(QWidget *parent, const CardPrintJob &job, PrintReport report);
}
#define KALVEX_PRINT_ENTRY "kalvexPrintHelp"
#define KALVEX_PRINT_CARDS_ENTRY "kalvexPrintCards"
#define KALVEX_PRINT_MODULE "libkalvex_print.so"
