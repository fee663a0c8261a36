// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

struct CardPrintJob;
class QObject;
class QString;
class QTextDocument;
class QWidget;

// The entry point of the print module, the shared library that holds the
// printer dialog and everything else that needs the toolkit's printing
// support. It is loaded by a worker once the main window has drawn its
// first frame, so that starting the program does not wait for the printing
// support and the first printer dialog does not load it. Its entries do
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
// Made ready ahead of the first printer dialog: the first loads the
// printing support's plugin libraries and may run on any thread; the
// second, on the GUI thread only, does its step of making the printer and
// the printer dialog that the next opening shows (see
// PreparedPrinterDialog), one step per call, and answers whether a step is
// left.
using KalvexPreparePrinting = void (*)();
using KalvexWarmPrinting = bool (*)(int step);
}
#define KALVEX_PRINT_ENTRY "kalvexPrintHelp"
#define KALVEX_PRINT_CARDS_ENTRY "kalvexPrintCards"
#define KALVEX_PRINT_PREPARE_ENTRY "kalvexPreparePrinting"
#define KALVEX_PRINT_WARM_ENTRY "kalvexWarmPrinting"
#define KALVEX_PRINT_MODULE "libkalvex_print.so"
