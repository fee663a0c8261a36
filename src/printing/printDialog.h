// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>

#include <functional>

class QPrintDialog;
class TestHooks;

// Both printer dialogs, the help window's and the cards', go through here.
// Tests queue the answers: a queued answer is handed the real dialog, set
// up as the operator would see it (its options, its starting range, its
// printer), and returns the button the operator would have pressed; the
// dialog is then not shown, so no test waits for a person.
namespace PrintDialog {

using Answer = std::function<QDialog::DialogCode(QPrintDialog &dialog)>;

int exec(QPrintDialog &dialog);

// Takes the choice of pages ("Pages from ... to", "Pages") out of the
// dialog, which the toolkit's own dialog keeps offering even with its
// page-range option off: the dialog then offers All and, where its option is
// on, Selection. The choices are found by the names the toolkit gives them;
// a dialog without them is left as it is.
void withoutPageRanges(QPrintDialog &dialog);

// The queue of answers is no part of the program's use of the dialog: tests
// reach it through TestHooks (tests/support/testHooks.h), and nothing else
// can.
class Hooks
{
    friend class ::TestHooks;

    static void setNextAnswer(Answer answer);
    static int pendingAnswers();
    // Drops the queued answers no dialog took.
    static void clearAnswers();
};

} // namespace PrintDialog
