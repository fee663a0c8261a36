// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtGlobal>

#include <array>

// What the players' display shows, as the main window hands it over: the
// colours the board shows its numbers in, the current number and the four
// before it (0 = empty), the ball count, and the colours of the pattern
// card's 25 cells (colours 0x00BBGGRR). Arrays are indexed from 1, as on the
// main window.
namespace PlayersDisplay {

struct State
{
    std::array<quint32, 76> numbers {};
    std::array<qint16, 6> lastCalls {};
    qint16 ballCount = 0;
    std::array<quint32, 26> card {};
};

} // namespace PlayersDisplay
