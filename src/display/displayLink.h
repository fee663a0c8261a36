// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "displayReturn.h"

#include <QPointer>

#include <array>
#include <vector>

class frmBingo;
class frmDisplay;

// The main window's hold on the players' display: the window (null while
// closed), the announcement whose word it mirrors, the colours of the
// board's numbers (0x00BBGGRR, black until the board is first coloured),
// the numbers called and the order they were called in, and whether it
// comes back with a screen.
struct DisplayLink
{
    QPointer<frmDisplay> window;
    QPointer<frmBingo> bingoMirrored;
    std::array<quint32, 76> numbers {};
    std::array<bool, 76> called {};
    std::vector<qint16> callOrder;
    DisplayReturn comeBack;
};
