// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QList>
#include <QPair>

#include <functional>

// Reading the board from a picture as a player reads it: a band is a run of
// lines with ink in them (a row of the board), and the words of a band are
// runs of inked columns more than `gap` pixels apart (its letter and its
// numbers; the digits of a number stand closer than that).
namespace InkReading {

using Ink = std::function<bool(QRgb)>;

// The first and last line of each band, from line `fromY` down.
inline QList<QPair<int, int>> bands(const QImage &image, const Ink &ink, int fromY = 0)
{
    QList<QPair<int, int>> found;
    for (int y = std::max(0, fromY); y < image.height(); ++y) {
        bool inked = false;
        for (int x = 0; x < image.width() && !inked; ++x)
            inked = ink(image.pixel(x, y));
        if (!inked)
            continue;
        if (!found.isEmpty() && found.last().second == y - 1)
            found.last().second = y;
        else
            found.append({y, y});
    }
    return found;
}

struct Words
{
    int count = 0;
    // The last inked column; -1 - gap when there is none.
    int lastInk = 0;
};

inline Words words(const QImage &image, QPair<int, int> band, int gap, const Ink &ink)
{
    Words w;
    w.lastInk = -gap - 1;
    for (int x = 0; x < image.width(); ++x) {
        bool inked = false;
        for (int y = band.first; y <= band.second && !inked; ++y)
            inked = ink(image.pixel(x, y));
        if (!inked)
            continue;
        if (x - w.lastInk > gap)
            ++w.count;
        w.lastInk = x;
    }
    return w;
}

} // namespace InkReading
