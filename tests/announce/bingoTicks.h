// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QTest>
#include <QtGlobal>

#include <array>

// The word through two announcements of one run, tick by tick: its size and
// colour after the tick, and the flash phase and step carried on. Tick 0 is
// the word as the announcement opens. The first announcement is closed after
// its sixth tick; the second continues the cycle where the first stopped.
struct BingoTick
{
    const char *name;
    int announcement;
    int tick;
    double points;
    quint32 color; // 0x00BBGGRR
    bool flashOn;
    qint16 flashStep;
};

constexpr int firstAnnouncementTicks = 6;

constexpr quint32 cyan = 0xFFFF00, white = 0xFFFFFF, blue = 0xFF0000, red = 0x0000FF, black = 0x000000,
                  green = 0x00FF00, yellow = 0x00FFFF, magenta = 0xFF00FF;

inline constexpr std::array<BingoTick, 18> bingoTicks {{
    {"1st opens cyan 250", 1, 0, 250, cyan, false, 0},
    {"1st tick 1 white", 1, 1, 250, white, true, 0},
    {"1st tick 2 step 0 changes nothing", 1, 2, 250, white, false, 1},
    {"1st tick 3 white", 1, 3, 250, white, true, 1},
    {"1st tick 4 blue 300", 1, 4, 300, blue, false, 2},
    {"1st tick 5 white keeps 300", 1, 5, 300, white, true, 2},
    {"1st tick 6 red 150", 1, 6, 150, red, false, 3},
    {"2nd opens cyan 250", 2, 0, 250, cyan, false, 3},
    {"2nd tick 1 white", 2, 1, 250, white, true, 3},
    {"2nd tick 2 black 300", 2, 2, 300, black, false, 4},
    {"2nd tick 3 white", 2, 3, 300, white, true, 4},
    {"2nd tick 4 green 150", 2, 4, 150, green, false, 5},
    {"2nd tick 5 white", 2, 5, 150, white, true, 5},
    {"2nd tick 6 yellow 300", 2, 6, 300, yellow, false, 6},
    {"2nd tick 7 white", 2, 7, 300, white, true, 6},
    {"2nd tick 8 magenta 150, cycle restarts", 2, 8, 150, magenta, false, 1},
    {"2nd tick 9 white", 2, 9, 150, white, true, 1},
    {"2nd tick 10 blue 300 again", 2, 10, 300, blue, false, 2},
}};

inline void addBingoTickRows()
{
    QTest::addColumn<int>("row");
    for (size_t i = 0; i < bingoTicks.size(); ++i)
        QTest::newRow(bingoTicks[i].name) << int(i);
}

// How many ticks each announcement up to the row's own runs before the row.
inline int ticksOfAnnouncement(const BingoTick &row, int announcement)
{
    return announcement < row.announcement ? firstAnnouncementTicks : row.tick;
}
