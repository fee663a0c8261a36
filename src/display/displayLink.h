// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPointer>

#include <array>

class frmBingo;
class frmDisplay;

// The main window's hold on the players' display: the window (null while
// closed), the announcement whose word it mirrors, and the colours of the
// board's numbers (0x00BBGGRR, black until the board is first coloured).
struct DisplayLink
{
    QPointer<frmDisplay> window;
    QPointer<frmBingo> bingoMirrored;
    std::array<quint32, 76> numbers {};
};
