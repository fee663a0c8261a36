// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The cards of one print: cards first to last of a series, perPage to a
// page (1, 2, 4 or 6).
struct CardPrintJob
{
    int series = 1;
    int first = 1;
    int last = 1;
    int perPage = 4;
};
