// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <array>

// What the players' display shows, as the main window hands it over: the
// numbers the board shows red, the current number and the four before it
// (0 = empty), the ball count, the colours of the pattern card's 25 cells
// (0x00BBGGRR) and the chosen pattern's name (empty when none is chosen).
// Arrays are indexed from 1, as on the main window.
namespace PlayersDisplay {

struct State
{
    std::array<bool, 76> red {};
    std::array<qint16, 6> lastCalls {};
    qint16 ballCount = 0;
    std::array<quint32, 26> card {};
    QString patternName;
};

} // namespace PlayersDisplay
