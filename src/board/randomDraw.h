// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "callRegister.h"

#include <QtGlobal>

#include <array>
#include <optional>
#include <random>
#include <vector>

class TestHooks;

// The random draw among the numbers neither called nor shaded.
namespace RandomDraw {

// The drawable numbers in ascending order.
std::vector<qint16> pool(const CallRegister &marks);

// A generator for one draw. Seeded afresh each time from the clock together
// with the system's entropy: a clock seed alone repeats within one tick and
// can be predicted by anyone who knows the time, and a hall plays for money.
std::mt19937_64 freshGenerator();
// The same for a given reading of the clock, in its ticks: two draws in one
// tick still get different seeds.
std::mt19937_64 freshGenerator(quint64 clockTicks);

// One entry of the pool, each equally likely (no modulo bias).
qint16 pick(const std::vector<qint16> &pool, std::mt19937_64 &generator);

// Tests fix the seed to make draws repeatable, through TestHooks
// (tests/support/testHooks.h) and nothing else; nullopt goes back to fresh
// seeds.
class Hooks
{
    friend class ::TestHooks;

    static void setFixedSeed(std::optional<quint64> seed);
};

} // namespace RandomDraw
