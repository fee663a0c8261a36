// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QRect>

// Which screen the players' display goes on, from the screens' rectangles
// and the one the main window is on: with one screen that screen, else the
// largest of the others (the first of them when two are as large). -1 when
// there is no screen.
namespace DisplayScreen {

int choose(const QList<QRect> &screens, int mainScreen);

} // namespace DisplayScreen
