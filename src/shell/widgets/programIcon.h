// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QIcon>

// The program's icon, a blue bingo ball with a white disc and a number, at
// the sizes window systems ask for. Every window of the program shows it.
QIcon programIcon();
