// SPDX-License-Identifier: GPL-3.0-or-later
#include "printDialog.h"

#include <QPrintDialog>
#include <QQueue>

namespace {
QQueue<PrintDialog::Answer> g_answers;
} // namespace

namespace PrintDialog {

int exec(QPrintDialog &dialog)
{
    // An answer leaves the queue before it runs, so one that opens a further printer dialog hands
    // that dialog the next answer, not itself.
    if (!g_answers.isEmpty()) {
        const QDialog::DialogCode answer = g_answers.dequeue()(dialog);
        // Stored as a real exec would, so result() agrees with the returned code.
        dialog.setResult(answer);
        return answer;
    }
    return dialog.exec();
}

void withoutPageRanges(QPrintDialog &dialog)
{
    QWidget *range = dialog.findChild<QWidget *>(QStringLiteral("printRange"));
    if (!range)
        return;
    for (const char *name : {"printRange", "from", "label_3", "to", "pagesRadioButton", "pagesLineEdit"}) {
        // Searching from the parent reaches the range box itself and the controls beside it; names
        // the dialog lacks are skipped.
        QWidget *w = range->parentWidget()->findChild<QWidget *>(QString::fromLatin1(name));
        if (!w)
            continue;
        w->setEnabled(false);
        w->hide();
    }
}

void Hooks::setNextAnswer(Answer answer)
{
    g_answers.enqueue(std::move(answer));
}

int Hooks::pendingAnswers()
{
    return int(g_answers.size());
}

void Hooks::clearAnswers()
{
    g_answers.clear();
}

} // namespace PrintDialog
