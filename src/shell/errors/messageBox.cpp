// SPDX-License-Identifier: GPL-3.0-or-later
#include "messageBox.h"

#include <QFontMetrics>
#include <QGridLayout>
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

int widthForTitle(const QMessageBox &box)
{
    // A compositor that leaves the frame to the program (Wayland's) draws
    // the title in the application's font, bold, centred on the window and
    // cut short of three buttons at one side; a window manager's frame is
    // seldom wider.
    QFont font = box.font();
    font.setBold(true);
    font.setPointSizeF(font.pointSizeF() * 1.25);
    return QFontMetrics(font).horizontalAdvance(box.windowTitle()) + 2 * titleButtonsWidth;
}

void widenForTitle(QMessageBox &box)
{
    // The box sizes itself to its layout's least size, so a spacer as wide
    // as the title needs holds it open.
    if (auto *grid = qobject_cast<QGridLayout *>(box.layout()))
        grid->addItem(new QSpacerItem(widthForTitle(box), 0, QSizePolicy::Minimum, QSizePolicy::Fixed),
                      grid->rowCount(), 0, 1, grid->columnCount());
}

QMessageBox::StandardButton show(const QString &text, QMessageBox::StandardButtons buttons, QMessageBox::Icon icon,
                                 const QString &title)
{
    const QString caption = title.isEmpty() ? QStringLiteral("Kalvex") : title;
    g_shown.append({text, caption, buttons, icon});
    if (!g_answers.isEmpty())
        return g_answers.dequeue();

    // The program writes its line breaks as CR LF; the box wants plain LF.
    QString display = text;
    display.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    QMessageBox box(icon, caption, display, buttons);
    widenForTitle(box);
    ++g_open;
    const int answer = box.exec();
    --g_open;
    return QMessageBox::StandardButton(answer);
}

bool isOpen()
{
    return g_open > 0;
}

void Hooks::setNextAnswer(QMessageBox::StandardButton answer)
{
    g_answers.enqueue(answer);
}

int Hooks::pendingAnswers()
{
    return int(g_answers.size());
}

const QList<Shown> &Hooks::shown()
{
    return g_shown;
}

void Hooks::clearShown()
{
    g_shown.clear();
}

} // namespace MessageBox
