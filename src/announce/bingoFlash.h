// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtGlobal>

#include <optional>

// The flashing of the announced word: every tick either paints the word
// white or applies the next step of a cycle of sizes and colours. The phase
// and the step outlive an announcement, so the next one continues the cycle
// where the last one stopped.
namespace BingoFlash {

struct State
{
    // False: the next tick paints the word white; true: it applies FlashStep.
    bool FlashOn = false;
    // The step (1 to 6) the next coloured tick applies; 0 at the start of a
    // run, which makes the first coloured tick change nothing.
    qint16 FlashStep = 0;
};

// What one tick does to the word; an empty field is left as it was.
struct Change
{
    std::optional<double> points;
    std::optional<quint32> color; // 0x00BBGGRR
};

// The word as each announcement opens, before its first tick.
constexpr double openingPoints = 250;
constexpr quint32 openingColor = 0xFFFF00; // cyan

// The largest size of the cycle.
constexpr double largestPoints = 300;

// The line break before the word is kept at this size from the first tick on.
constexpr double lineBreakPoints = 100;

// One tick: the change to apply to the word, with the state moved on.
Change tick(State &state);

} // namespace BingoFlash
