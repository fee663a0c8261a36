// SPDX-License-Identifier: GPL-3.0-or-later
#include "cardNumbers.h"

#include <algorithm>

namespace CardNumbers {

namespace {

// Works only with unsigned 64-bit arithmetic, which wraps by definition, so one seed gives the
// same draws on every platform. Changing a constant or a shift would change the cards.
class SplitMix64
{
public:
    explicit SplitMix64(quint64 seed)
        : m_state(seed)
    { }

    quint64 next()
    {
        m_state += 0x9E3779B97F4A7C15ULL;
        quint64 z = m_state;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }

private:
    quint64 m_state;
};

constexpr int rows = 5;

int cellAt(int row, int column)
{
    // Rows and columns count from 1: row 3, column 3 gives 2 * 5 + 3 = 13, the free centre.
    return (row - 1) * 5 + column;
}

} // namespace

bool validSeries(int series)
{
    return series >= firstSeries && series <= lastSeries;
}

bool validCard(int number)
{
    return number >= firstCard && number <= lastCard;
}

Card generate(int series, int number)
{
    Card card;
    card.series = series;
    card.number = number;
    // The series fills the high half and the card number the low half, so no two valid pairs share
    // a seed: series 2, card 5 starts at 8589934597.
    SplitMix64 draws((quint64(quint32(series)) << 32) | quint64(quint32(number)));
    for (int column = 1; column <= 5; ++column) {
        std::array<qint16, 15> pool {};
        for (int i = 0; i < 15; ++i)
            pool[size_t(i)] = qint16(15 * (column - 1) + 1 + i);
        const int count = column == 3 ? 4 : 5;
        for (int i = 0; i < count; ++i) {
            // The swap partner comes from the entries not yet fixed: at i = 4 the remainder is 0
            // to 10, so j runs from 4 to 14.
            const int j = i + int(draws.next() % quint64(15 - i));
            std::swap(pool[size_t(i)], pool[size_t(j)]);
        }
        std::sort(pool.begin(), pool.begin() + count);
        int taken = 0;
        for (int row = 1; row <= rows; ++row) {
            const int cell = cellAt(row, column);
            // taken moves on only at numbered cells, so in column 3 rows 1 and 2 take entries 0
            // and 1, and row 4 takes entry 2.
            card.cells[size_t(cell)] = cell == freeCell ? qint16(0) : pool[size_t(taken++)];
        }
    }
    return card;
}

bool isValid(const Card &card)
{
    for (int column = 1; column <= 5; ++column) {
        const int low = 15 * (column - 1) + 1;
        int previous = 0;
        for (int row = 1; row <= rows; ++row) {
            const int cell = cellAt(row, column);
            const int n = card.cells[size_t(cell)];
            if (cell == freeCell) {
                if (n != 0)
                    return false;
                // previous is left as it was, so row 4 of the centre column is compared with row
                // 2.
                continue;
            }
            // Ascending within the column's own range also rules out repeats.
            if (n < low || n > low + 14 || n <= previous)
                return false;
            previous = n;
        }
    }
    return true;
}

} // namespace CardNumbers
