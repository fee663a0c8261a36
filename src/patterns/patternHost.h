// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QRect>

#include <vector>

// What the pattern card asks of the window around it: where the copies of
// its first cell stand at the window's layout scale.
class PatternHost
{
public:
    virtual std::vector<QRect> cardCellPlaces() const = 0;

protected:
    ~PatternHost() = default;
};
