// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "shell/widgets/twips.h"

#include <QRect>

#include <vector>

// What the caller's board asks of the window around it and of the
// subsystems beside it: the window's layout scale and where the copies of
// the number buttons stand at it, the boards fitted to the window's size,
// everything out of date painted at once, the keyboard sent back where the
// caller types next, automatic drawing held or switched off, and the chosen
// pattern put back after a clear.
class BoardHost
{
public:
    virtual const Twips::Scale &layoutScale() const = 0;
    virtual std::vector<QRect> numberButtonPlaces() const = 0;
    virtual void fitBoards() = 0;
    virtual void repaintNow() = 0;
    virtual void focusAfterOperation() = 0;
    virtual void pauseAutoDraw() = 0;
    virtual void pauseOrResumeAutoDraw() = 0;
    virtual void switchOffAutoDraw() = 0;
    virtual void reapplyPattern() = 0;

protected:
    ~BoardHost() = default;
};
