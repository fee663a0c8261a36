// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QKeyEvent;

// What the players' display asks of the window around it and of the card
// check: whether the program has ended, and whether a key typed at the
// display was taken by the check of a card working from the display alone.
class DisplayHost
{
public:
    virtual bool ended() const = 0;
    virtual bool checkTakesKey(QKeyEvent *event) = 0;

protected:
    ~DisplayHost() = default;
};
