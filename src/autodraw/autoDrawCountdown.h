// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtGlobal>

// Automatic drawing's countdown: the seconds left before the next draw.
struct AutoDrawCountdown
{
    qint16 AutoCallLeft = 0;
};
