// SPDX-License-Identifier: GPL-3.0-or-later
#include "cardPrinting.h"
#include "printing/printEntry.h"

#include <QtGlobal>

// Exports CardPrinting::print under an unmangled C name, returning its run or null.
extern "C" Q_DECL_EXPORT QObject *kalvexPrintCards(QWidget *parent, const CardPrintJob &job, PrintReport report)
{
    return CardPrinting::print(parent, job, report);
}
