// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <array>
#include <vector>

// What the players' display shows, as the main window hands it over: the
// colours the board shows its numbers in, the current number and the four
// before it (0 = empty), the ball count, the colours of the pattern card's
// 25 cells (colours 0x00BBGGRR), the chosen pattern's name (empty when none
// is chosen) and the numbers called, in the order of calling. Arrays are
// indexed from 1, as on the main window.
namespace PlayersDisplay {

struct State
{
    std::array<quint32, 76> numbers {};
    std::array<qint16, 6> lastCalls {};
    qint16 ballCount = 0;
    std::array<quint32, 26> card {};
    QString patternName;
    // The numbers called, in the order of calling.
    std::vector<qint16> callOrder;
};

} // namespace PlayersDisplay
