// SPDX-License-Identifier: GPL-3.0-or-later
#include "randomDraw.h"

#include "boardMarks.h"

#include <chrono>

namespace RandomDraw {

namespace {
std::optional<quint64> g_fixedSeed;
// Counts the generators handed out since the seed was fixed, so that each draw has a seed of its
// own and the whole run can still be repeated.
quint64 g_fixedDraws = 0;
} // namespace

std::vector<qint16> pool(const CallRegister &marks)
{
    std::vector<qint16> numbers;
    numbers.reserve(75);
    for (qint16 n = 1; n <= 75; ++n) {
        if (BoardMarks::drawable(marks, n))
            numbers.push_back(n);
    }
    return numbers;
}

std::mt19937_64 freshGenerator()
{
    return freshGenerator(quint64(std::chrono::high_resolution_clock::now().time_since_epoch().count()));
}

std::mt19937_64 freshGenerator(quint64 clockTicks)
{
    // With a fixed seed of 100, successive calls seed with 100, 101, 102; the same seed every time
    // would restart the same sequence at each draw.
    if (g_fixedSeed)
        return std::mt19937_64(*g_fixedSeed + g_fixedDraws++);
    std::random_device entropy;
    std::seed_seq seed {entropy(), entropy(), entropy(), entropy(), unsigned(clockTicks), unsigned(clockTicks >> 32)};
    return std::mt19937_64(seed);
}

qint16 pick(const std::vector<qint16> &pool, std::mt19937_64 &generator)
{
    // Both bounds are inclusive, hence the minus one. The pool must not be empty, or the unsigned
    // size would wrap round; cRandNum_Click checks this first.
    std::uniform_int_distribution<std::size_t> index(0, pool.size() - 1);
    return pool[index(generator)];
}

void Hooks::setFixedSeed(std::optional<quint64> seed)
{
    g_fixedSeed = seed;
    g_fixedDraws = 0;
}

} // namespace RandomDraw
