// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QRect>
#include <QtGlobal>

// Positions and sizes are given in twips: 1440 to the inch, so 15 twips
// make one logical pixel at 96 dpi. Qt scales logical pixels on high-dpi
// screens, so this is the only conversion the program needs.
namespace Twips {

constexpr double perPixel = 15.0;

inline int toPixels(double twips)
{
    return qRound(twips / perPixel);
}

inline double fromPixels(int pixels)
{
    return pixels * perPixel;
}

inline QRect rect(int left, int top, int width, int height)
{
    return QRect(toPixels(left), toPixels(top), toPixels(width), toPixels(height));
}

} // namespace Twips
