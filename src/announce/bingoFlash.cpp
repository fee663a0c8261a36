// SPDX-License-Identifier: GPL-3.0-or-later
#include "bingoFlash.h"

#include <array>

namespace BingoFlash {

namespace {

struct Step
{
    double points;
    quint32 color;
};

// The coloured ticks, steps 1 to 6: the size alternates between 300 and 150
// points, the colour goes round blue, red, black, green, yellow, magenta.
constexpr std::array<Step, 6> steps {{
    {300, 0xFF0000}, // blue
    {150, 0x0000FF}, // red
    {300, 0x000000}, // black
    {150, 0x00FF00}, // green
    {300, 0x00FFFF}, // yellow
    {150, 0xFF00FF}, // magenta
}};

constexpr quint32 white = 0xFFFFFF;

} // namespace

Change tick(State &state)
{
    if (!state.FlashOn) {
        state.FlashOn = true;
        return {std::nullopt, white};
    }
    state.FlashOn = false;
    Change change;
    if (state.FlashStep >= 1 && state.FlashStep <= qint16(steps.size())) {
        const Step &step = steps[size_t(state.FlashStep - 1)];
        change = {step.points, step.color};
        if (state.FlashStep == qint16(steps.size()))
            state.FlashStep = 0;
    }
    // A step outside the cycle changes nothing but still moves on, so the
    // run's first coloured tick (step 0) leads into step 1.
    state.FlashStep = qint16(state.FlashStep + 1);
    return change;
}

} // namespace BingoFlash
