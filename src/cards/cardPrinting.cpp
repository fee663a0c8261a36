// SPDX-License-Identifier: GPL-3.0-or-later
#include "cardPrinting.h"

#include "cardNumbers.h"
#include "cardPainter.h"
#include "cardSheet.h"
#include "shell/help/printDialog.h"

#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>

namespace CardPrinting {

namespace {

// Room left between the cards and the printable area's edge, and between
// neighbouring cards: 6 mm.
constexpr double marginInches = 6 / 25.4;

} // namespace

void print(QWidget *parent, const CardPrintJob &job)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(
        QStringLiteral("Kalvex cards, series %1, %2 to %3").arg(job.series).arg(job.first).arg(job.last));
    // The dialog works on this printer and stores the user's choices in it, so the printer must
    // exist first and outlive the dialog.
    QPrintDialog dialog(&printer, parent);
    dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintShowPageSize
                      | QAbstractPrintDialog::PrintCollateCopies);
    dialog.setPrintRange(QAbstractPrintDialog::AllPages);
    PrintDialog::withoutPageRanges(dialog);
    // Leaves before any painter is opened on the printer, so cancelling starts no print job.
    if (PrintDialog::exec(dialog) != QDialog::Accepted)
        return;
    printOn(printer, job);
}

bool printOn(QPagedPaintDevice &device, const CardPrintJob &job)
{
    QPainter painter;
    if (!painter.begin(&device))
        return false;
    // The painter's origin is the printable area's top left corner.
    const QRect printable = device.pageLayout().paintRectPixels(device.logicalDpiX());
    // Only the printable area's size is used; adding its offset as well would shift the cards by
    // the page margin twice.
    const QRectF page(0, 0, printable.width(), printable.height());
    // Turns inches into device units: at 600 dots per inch the 6 mm become about 142.
    const std::vector<QRectF> boxes = CardSheet::boxes(job.perPage, page, marginInches * device.logicalDpiX());
    size_t onPage = 0;
    for (int number = job.first; number <= job.last; ++number) {
        // A new page is started only when another card is waiting, so a full last page is not
        // followed by a blank one: eight cards at four to a page call newPage() once.
        if (onPage == boxes.size()) {
            if (!device.newPage())
                return false;
            onPage = 0;
        }
        CardPainter::paint(painter, boxes[onPage++], CardNumbers::generate(job.series, number));
    }
    // Ending the painter here, rather than in its destructor, lets the caller learn whether
    // finishing succeeded.
    return painter.end();
}

} // namespace CardPrinting
