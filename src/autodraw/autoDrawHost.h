// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What automatic drawing asks of the window around it and of the voice:
// everything out of date painted at once, and whether the last automatic
// call is still being said, which holds the next draw.
class AutoDrawHost
{
public:
    virtual void repaintNow() = 0;
    virtual bool voiceHoldsTheDraw() const = 0;

protected:
    ~AutoDrawHost() = default;
};
