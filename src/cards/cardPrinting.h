// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "cardPrintJob.h"
#include "printing/printRun.h"

class QPagedPaintDevice;
class QWidget;

namespace CardPrinting {

// Offers the printer dialog and starts printing the job's cards on the
// printer chosen (see PrintRun), returning the run; the page's size (A4,
// Letter ...) is the printer's. Cancel in the dialog prints nothing, says
// nothing and returns null.
QObject *print(QWidget *parent, const CardPrintJob &job, PrintReport report);

// The job's cards on a device already set up, page after page, each page
// within the device's printable area, counted in `progress` and stopping
// there once it is cancelled. What went wrong, or nothing.
QString printOn(QPagedPaintDevice &device, const CardPrintJob &job, PrintRun::Progress *progress = nullptr);

} // namespace CardPrinting
