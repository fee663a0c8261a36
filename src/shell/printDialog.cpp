/*
 * Runs a print dialog or, while answers are queued, calls the oldest in its place, each one once.
 */
#include "printDialog.h"

#include <QPrintDialog>
#include <QQueue>

namespace {
QQueue<PrintDialog::Answer> g_answers;
} // namespace

namespace PrintDialog {

int exec(QPrintDialog &dialog)
{
    if (!g_answers.isEmpty()) {
        const QDialog::DialogCode answer = g_answers.dequeue()(dialog);
        // Keeps dialog.result() equal to the returned code, as after exec().
        dialog.setResult(answer);
        return answer;
    }
    return dialog.exec();
}

void setNextAnswer(Answer answer)
{
    g_answers.enqueue(std::move(answer));
}

int pendingAnswers()
{
    return int(g_answers.size());
}

} // namespace PrintDialog
