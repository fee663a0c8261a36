// SPDX-License-Identifier: GPL-3.0-or-later
#include "cardPrinting.h"

#include "cardNumbers.h"
#include "cardPainter.h"
#include "cardSheet.h"
#include "printing/preparedPrinterDialog.h"
#include "printing/printDialog.h"
#include "printing/printRun.h"

#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>

namespace CardPrinting {

namespace {

// The cut marks: thin and grey, so that they guide the scissors without
// drawing the eye on the table.
const QColor cutColour(150, 150, 150);
// Scaled by the device's resolution when drawn: at 600 dots per inch, 0.2 mm is about 4.7 dots.
constexpr double cutMillimetres = 0.2;

// Draws the sheet's cut marks, then fills its places with consecutive cards from first on. After
// card last the remaining places stay blank, though the cut marks are still drawn in full.
void paintPage(QPainter &painter, const CardSheet::Sheet &sheet, double perMillimetre, int series, int first, int last)
{
    painter.save();
    QPen pen(cutColour, cutMillimetres * perMillimetre, Qt::DashLine);
    painter.setPen(pen);
    for (const QLineF &cut : sheet.cuts)
        painter.drawLine(cut);
    painter.restore();
    int number = first;
    for (const CardSheet::Place &place : sheet.cards) {
        if (number > last)
            break;
        const CardNumbers::Card card = CardNumbers::generate(series, number++);
        if (!place.turned) {
            CardPainter::paint(painter, place.box, card);
            continue;
        }
        // For a turned card the origin moves to the middle of its place and the axes turn a
        // quarter anticlockwise. The box then swaps its sides: a place 100 wide and 80 high is
        // painted as 80 by 100, which the turn lays back over the place.
        painter.save();
        painter.translate(place.box.center());
        painter.rotate(-90);
        CardPainter::paint(
            painter, QRectF(-place.box.height() / 2, -place.box.width() / 2, place.box.height(), place.box.width()),
            card);
        painter.restore();
    }
}

} // namespace

QObject *print(QWidget *parent, const CardPrintJob &job, PrintReport report)
{
    auto [printer, dialog] = PreparedPrinterDialog::take(
        parent, QStringLiteral("Kalvex cards, series %1, %2 to %3").arg(job.series).arg(job.first).arg(job.last));
    if (!dialog)
        return nullptr;
    dialog->setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintShowPageSize
                       | QAbstractPrintDialog::PrintCollateCopies);
    dialog->setPrintRange(QAbstractPrintDialog::AllPages);
    PrintDialog::withoutPageRanges(*dialog);
    if (PrintDialog::exec(*dialog) != QDialog::Accepted)
        return nullptr;
    // The job is captured by value, because the run may still need it after this function has
    // returned and the caller's job is gone.
    return PrintRun::start(
        parent, std::move(printer), QStringLiteral("Printing cards"),
        [job](QPrinter &on, PrintRun::Progress &progress) { return printOn(on, job, &progress); }, report);
}

QString printOn(QPagedPaintDevice &device, const CardPrintJob &job, PrintRun::Progress *progress)
{
    QPainter painter;
    if (!painter.begin(&device))
        return QStringLiteral("the print could not be started");
    // The painter's origin is the printable area's top left corner.
    const QRect printable = device.pageLayout().paintRectPixels(device.logicalDpiX());
    const double perMillimetre = device.logicalDpiX() / 25.4;
    const CardSheet::Sheet sheet
        = CardSheet::layout(job.perPage, QRectF(0, 0, printable.width(), printable.height()), perMillimetre);
    // The layout must give at least one place, since the page count divides by this and the loop
    // advances by it.
    const int perPage = int(sheet.cards.size());
    if (progress)
        progress->pages = (job.last - job.first + perPage) / perPage;
    for (int first = job.first; first <= job.last; first += perPage) {
        // Cancelling takes effect between pages. The painter is still ended below, and the empty
        // result reports no error.
        if (progress && progress->cancelled)
            break;
        // Beginning the painter already opened the first page, so only later ones ask for a new
        // page.
        if (first > job.first && !device.newPage())
            return QStringLiteral("the printer took no further page");
        paintPage(painter, sheet, perMillimetre, job.series, first, job.last);
        if (progress)
            ++progress->page;
    }
    if (!painter.end())
        return QStringLiteral("the print could not be finished");
    return QString();
}

} // namespace CardPrinting
