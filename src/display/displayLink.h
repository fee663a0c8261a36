// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "displayReturn.h"

#include <QPointer>

#include <array>

class frmBingo;
class frmDisplay;

// The main window's hold on the players' display: the window (null while
// closed), the announcement whose word it mirrors, the colours of the
// board's numbers (0x00BBGGRR, black until the board is first coloured),
// and whether it comes back with a screen.
struct DisplayLink
{
    QPointer<frmDisplay> window;
    QPointer<frmBingo> bingoMirrored;
    std::array<quint32, 76> numbers {};
    DisplayReturn comeBack;
};
