// SPDX-License-Identifier: GPL-3.0-or-later
#include "messageBox.h"

#include <QQueue>

namespace {
// Shows modal boxes, logs each request and can answer from a queue instead. The queue, the log and
// the open count are shared by the functions below without locking, so calls belong on the GUI
// thread.
QQueue<QMessageBox::StandardButton> g_answers;
QList<MessageBox::Shown> g_shown;
int g_open = 0;
} // namespace

namespace MessageBox {

QMessageBox::StandardButton show(const QString &text, QMessageBox::StandardButtons buttons, QMessageBox::Icon icon,
                                 const QString &title)
{
    const QString caption = title.isEmpty() ? QStringLiteral("Kalvex") : title;
    // Logged before the queue is looked at and with the CR LF intact, so answered requests appear
    // here too.
    g_shown.append({text, caption, buttons, icon});
    if (!g_answers.isEmpty())
        return g_answers.dequeue();

    // The program writes its line breaks as CR LF; the box wants plain LF.
    QString display = text;
    display.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QMessageBox box(icon, caption, display, buttons);
    // A count rather than a flag: exec() runs an event loop in which another box may open, and
    // closing the inner one takes 2 to 1, still open.
    ++g_open;
    const int answer = box.exec();
    --g_open;
    return QMessageBox::StandardButton(answer);
}

bool isOpen()
{
    return g_open > 0;
}

void setNextAnswer(QMessageBox::StandardButton answer)
{
    g_answers.enqueue(answer);
}

int pendingAnswers()
{
    return int(g_answers.size());
}

const QList<Shown> &shown()
{
    return g_shown;
}

void clearShown()
{
    g_shown.clear();
}

} // namespace MessageBox
