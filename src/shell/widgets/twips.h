// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QRect>
#include <QtGlobal>

#include <cmath>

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

// A window laid out below its design size, where the screen cannot hold it:
// every place and size in twips, and every font size in points, shrinks by
// one factor. At factor 1 it converts as above.
class Scale
{
public:
    double factor() const { return m_factor; }
    void setFactor(double factor) { m_factor = factor; }

    int toPixels(double twips) const { return Twips::toPixels(twips * m_factor); }
    double fromPixels(int pixels) const { return Twips::fromPixels(pixels) / m_factor; }
    // Each edge at its own place, so a control that ends where its frame
    // ends stays inside it at every factor.
    QRect rect(int left, int top, int width, int height) const
    {
        const int x = toPixels(left);
        const int y = toPixels(top);
        return QRect(x, y, toPixels(left + width) - x, toPixels(top + height) - y);
    }
    // Whole pixels at or above a size, so that converted back it is never
    // short of it.
    int toPixelsAbove(double twips) const { return int(std::ceil(twips * m_factor / perPixel)); }
    // A control inside a frame at (frameLeft, frameTop), in the frame's
    // coordinates: its edges fall where they fall in the window, so a control
    // that ends where the frame ends stays inside it.
    QRect rectWithin(int frameLeft, int frameTop, int left, int top, int width, int height) const
    {
        return rect(frameLeft + left, frameTop + top, width, height)
            .translated(-toPixels(frameLeft), -toPixels(frameTop));
    }
    double points(double designPoints) const { return designPoints * m_factor; }

private:
    double m_factor = 1.0;
};

} // namespace Twips
