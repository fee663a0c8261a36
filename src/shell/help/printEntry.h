// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

struct CardPrintJob;
class QString;
class QTextDocument;
class QWidget;

// The entry point of the print module, the shared library that holds the
// printer dialog and everything else that needs the toolkit's printing
// support. It is loaded the first time the help text is printed, so that
// starting the program does not load the printing support. Its entries do
// what HelpPrinting::print and CardPrinting::print do; the cards' entry
// is defined with the cards.
extern "C" {
using KalvexPrintHelp
    = void (*)(QWidget *parent, const QString &documentName, QTextDocument *document, int selStart, int selLength);
using KalvexPrintCards = void (*)(QWidget *parent, const CardPrintJob &job);
// Made ready ahead of the first printer dialog: the first loads the
// printing support's plugin libraries and may run on any thread; the
// second, on the GUI thread only, does its step of what the dialog's first
// opening would do (the plugin made, the printers read, a printer set up and
// dropped), each step well within a frame, and answers
// whether a step is left.
using KalvexPreparePrinting = void (*)();
using KalvexWarmPrinting = bool (*)(int step);
}
#define KALVEX_PRINT_ENTRY "kalvexPrintHelp"
#define KALVEX_PRINT_CARDS_ENTRY "kalvexPrintCards"
#define KALVEX_PRINT_PREPARE_ENTRY "kalvexPreparePrinting"
#define KALVEX_PRINT_WARM_ENTRY "kalvexWarmPrinting"
#define KALVEX_PRINT_MODULE "libkalvex_print.so"
