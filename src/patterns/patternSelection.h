// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtGlobal>

// The selected pattern button (0 = none) and the next animation frame.
struct PatternSelection
{
    qint16 DemoPattern = 0;
    qint16 DemoStep = 0;
};
