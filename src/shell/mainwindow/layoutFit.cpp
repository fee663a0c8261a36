// SPDX-License-Identifier: GPL-3.0-or-later
#include "layoutFit.h"

#include "shell/widgets/twips.h"

#include <algorithm>
#include <cmath>

namespace LayoutFit {

namespace {

// Room for the error of the division, so that an exact fit stays exact.
constexpr double slack = 1e-9;

} // namespace

double factor(QSize available, QSize frame, QSize design)
{
    if (design.isEmpty())
        return 1.0;
    const double across = double(available.width() - frame.width()) / design.width();
    const double down = double(available.height() - frame.height()) / design.height();
    const double fits = std::floor(std::min(across, down) * 1000 + slack) / 1000;
    const double textLinePixels = textLineTwips / Twips::perPixel;
    const double legible = std::ceil(smallestTextPixels / textLinePixels * 1000 - slack) / 1000;
    return std::min(1.0, std::max(fits, legible));
}

} // namespace LayoutFit
