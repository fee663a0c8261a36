// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QSize>

// The scale the main window is laid out at on a screen too small for its
// design size.
namespace LayoutFit {

// A line of the window's dialog text is 195 twips high in the layout
// (the labels' height, 13 pixels at factor 1); it is never drawn less than
// smallestTextPixels high, which sets the smallest factor.
constexpr int textLineTwips = 195;
constexpr double smallestTextPixels = 8;

// The factor for a screen's available area (the screen less its panels):
// 1 where the design size fits inside it with the frame around it; else the
// largest factor at which the client area and the menu bar (`design`, in
// pixels at factor 1) fit with the frame, which the window system draws at
// its own size; never below the smallest factor. In whole thousandths,
// rounded down (the smallest rounded up), so the window is never a pixel
// too large and its text never too small.
// The dialog text's capitals are never drawn less than this high.
constexpr double smallestCapPixels = 6;

double factor(QSize available, QSize frame, QSize design);

} // namespace LayoutFit
