// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "displayReturn.h"

#include <QPointer>

#include <array>
#include <vector>

class frmBingo;
class frmDisplay;

// The main window's hold on the players' display: the window (null while
// closed), the announcement whose word it mirrors, the board's numbers it
// shows red and the order they were called in, and whether it comes back
// with a screen.
struct DisplayLink
{
    QPointer<frmDisplay> window;
    QPointer<frmBingo> bingoMirrored;
    std::array<bool, 76> red {};
    std::vector<qint16> callOrder;
    DisplayReturn comeBack;
};
