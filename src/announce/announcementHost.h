// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the bingo announcement asks of automatic drawing beside it: a
// running draw paused or a paused one resumed, and the keyboard sent back
// where the caller types next.
class AnnouncementHost
{
public:
    virtual void pauseOrResumeAutoDraw() = 0;
    virtual void focusAfterOperation() = 0;

protected:
    ~AnnouncementHost() = default;
};
