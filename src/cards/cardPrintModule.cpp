// SPDX-License-Identifier: GPL-3.0-or-later
#include "cardPrinting.h"
#include "shell/help/printEntry.h"

#include <QtGlobal>

// C linkage exports the name unmangled, so it can be looked up as written.
extern "C" Q_DECL_EXPORT void kalvexPrintCards(QWidget *parent, const CardPrintJob &job)
{
    CardPrinting::print(parent, job);
}
