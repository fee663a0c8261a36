// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "displayPreparation.h"
#include "displayReopening.h"

#include <QPointer>

#include <array>
#include <future>

class frmBingo;
class frmDisplay;

// The main window's hold on the players' display: the window (null while
// closed), the announcement whose word it mirrors, the colours of the
// board's numbers (0x00BBGGRR, black until the board is first coloured),
// and whether it comes back with a screen; and its layout and glyphs for
// the screen it would open on, made by a worker after start-up (the
// future's own thread, which its owner waits for on every way out).
struct DisplayWindowState
{
    std::future<DisplayPreparation> preparing;
    QPointer<frmDisplay> window;
    QPointer<frmBingo> bingoMirrored;
    std::array<quint32, 76> numbers {};
    DisplayReopening reopening;
};
