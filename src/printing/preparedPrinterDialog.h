// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <memory>

class QPrintDialog;
class QPrinter;
class QString;
class QWidget;

// The printer and the printer dialog that an opening of either printer
// dialog (the cards', the help's) starts from, made ahead on the GUI thread
// in steps each well under a frame, so that the opening itself only shows
// the dialog: building them asks the print server several times and takes
// more than a frame. A pair made ahead is used once, then the next one is
// made; it is the same as one made at the opening, unless the server's
// printers or its default printer have changed since, and that is checked
// at each opening: a pair made before the change is dropped and a fresh one
// made then.
namespace PreparedPrinterDialog {

struct Pair
{
    std::unique_ptr<QPrinter> printer;
    std::unique_ptr<QPrintDialog> dialog;

    Pair() = default;
    Pair(Pair &&) = default;
    // The pair replaced goes as a destroyed one does.
    Pair &operator=(Pair &&other);
    // The dialog goes first, and without the wait that the kernel makes the
    // closing of its file name field's file watch take (see the
    // definition); then its printer.
    ~Pair();

private:
    void release();
};

// Does the next step of making the pair ahead; answers whether a step is
// left. The first call also has the next pair made after each opening, and
// the pair dropped as the application's loop ends.
bool prepareStep();

// A printer (high resolution, on the default printer) for the document
// `documentName` (the job's name in the printer's queue, and the file name
// that printing to a file offers) and its dialog for `parent`'s window, as
// a fresh QPrinter and QPrintDialog would be. The
// pair made ahead is taken when it is whole and the server's printer list
// and default printer are still those it was made with. They are read on a
// worker while the GUI thread's loop goes on, holding back the user's input
// meanwhile. Returns null members when `parent` was deleted meanwhile, or
// the pair dropped: nothing is to be shown.
Pair take(QWidget *parent, const QString &documentName);

// Whether a pair made ahead is whole and waiting.
bool ready();

// Drops the pair made ahead and stops making the next one.
void drop();

} // namespace PreparedPrinterDialog
