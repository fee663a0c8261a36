// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QMessageBox>
#include <QString>

class TestHooks;

// Every modal question of the program goes through here. Tests queue the
// answers; a queued answer is used instead of showing the box, so no test
// waits for a person.
namespace MessageBox {

// A box without a title of its own shows the program's title.
QMessageBox::StandardButton show(const QString &text, QMessageBox::StandardButtons buttons = QMessageBox::Ok,
                                 QMessageBox::Icon icon = QMessageBox::NoIcon, const QString &title = QString());

// True while a box is on screen, nested boxes included; a queued answer
// opens none. What must not go on behind an open question (the auto-draw
// countdown) holds while this is true.
bool isOpen();

// The title shows whole in the frame: the box is made at least as wide as
// widthForTitle: the frame centres the title on the window and cuts it
// short of its buttons, so the buttons' width stands on both sides of it.
constexpr int titleButtonsWidth = 120;
int widthForTitle(const QMessageBox &box);
void widenForTitle(QMessageBox &box);

// What was asked, kept for tests to read back.
struct Shown
{
    QString text;
    QString title;
    QMessageBox::StandardButtons buttons;
    QMessageBox::Icon icon;
};

// The queued answers and what was asked are no part of the program's use of
// the boxes: tests reach them through TestHooks (tests/support/testHooks.h),
// and nothing else can.
class Hooks
{
    friend class ::TestHooks;

    static void setNextAnswer(QMessageBox::StandardButton answer);
    static int pendingAnswers();
    static const QList<Shown> &shown();
    static void clearShown();
};

} // namespace MessageBox
