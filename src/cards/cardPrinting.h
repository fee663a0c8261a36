// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "cardPrintJob.h"

class QPagedPaintDevice;
class QWidget;

namespace CardPrinting {

// Offers the printer dialog and prints the job's cards on the printer
// chosen; the page's size (A4, Letter ...) is the printer's. Cancel, or a
// printer that fails, prints nothing and says nothing.
void print(QWidget *parent, const CardPrintJob &job);

// The job's cards on a device already set up, page after page, each page
// within the device's printable area. False when the device cannot be
// painted on.
bool printOn(QPagedPaintDevice &device, const CardPrintJob &job);

} // namespace CardPrinting
