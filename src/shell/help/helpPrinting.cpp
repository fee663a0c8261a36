// SPDX-License-Identifier: GPL-3.0-or-later
#include "helpPrinting.h"

#include "printing/preparedPrinterDialog.h"
#include "printing/printDialog.h"
#include "printing/printRun.h"
#include "shell/widgets/textPositions.h"

#include <QAbstractTextDocumentLayout>
#include <QGuiApplication>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QScreen>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextFrame>

namespace HelpPrinting {

namespace {

// The text stands 2 cm in from the printable area's edges, the page's
// number at the bottom right beneath it.
constexpr double marginCm = 2;

// `screenDpi`: the resolution the text's layout measures its frame in; it
// scales that to the printer itself.
QString printPages(QPrinter &printer, QTextDocument &text, double screenDpi, PrintRun::Progress &progress)
{
    QPainter painter;
    if (!painter.begin(&printer))
        return QStringLiteral("the print could not be started");
    // Set before anything is measured, so that lines and pages are laid out in the printer's units
    // and not the screen's.
    text.documentLayout()->setPaintDevice(&printer);
    const double dpi = printer.logicalDpiY();
    QTextFrameFormat frame = text.rootFrame()->frameFormat();
    // The margin is wanted twice in different units: at 96 dpi this one is 2 / 2.54 * 96, about
    // 76, which the layout scales up; the one below, for the page number, is about 945 on a 1200
    // dpi printer.
    frame.setMargin(marginCm / 2.54 * screenDpi);
    text.rootFrame()->setFrameFormat(frame);
    const double margin = marginCm / 2.54 * dpi;
    const QSizeF page(printer.width(), printer.height());
    text.setPageSize(page);
    const int pages = text.pageCount();
    progress.pages = pages;
    const QFont numberFont(text.defaultFont(), &printer);
    for (int index = 0; index < pages; ++index) {
        // Cancelling is noticed between pages only; a page already begun is drawn to its end.
        if (progress.cancelled)
            break;
        // Beginning the painter has opened the first page already, so a new one is asked for from
        // the second on.
        if (index > 0 && !printer.newPage())
            return QStringLiteral("the printer took no further page");
        painter.save();
        const QRectF view(0, index * page.height(), page.width(), page.height());
        // The layout is one tall column. With pages 14000 units high, the third starts at 28000
        // and is moved up by that much to land on the sheet.
        painter.translate(0, -view.top());
        QAbstractTextDocumentLayout::PaintContext context;
        context.clip = view;
        // Text without a colour of its own would otherwise take the application's palette, which
        // may be light.
        context.palette.setColor(QPalette::Text, Qt::black);
        text.documentLayout()->draw(&painter, context);
        painter.restore();
        painter.setFont(numberFont);
        painter.setPen(Qt::black);
        const QString number = QString::number(index + 1);
        const QFontMetricsF metrics(numberFont, &printer);
        // The point is the baseline's left end: the number's width is taken off to align it right,
        // and its top lies 5 points below the text area.
        painter.drawText(QPointF(page.width() - margin - metrics.horizontalAdvance(number),
                                 page.height() - margin + metrics.ascent() + 5 * dpi / 72),
                         number);
        ++progress.page;
    }
    if (!painter.end())
        return QStringLiteral("the print could not be finished");
    // Empty means no error; a cancelled run ends here too, as the loop is merely left.
    return QString();
}

} // namespace

QObject *print(QWidget *parent, const QString &documentName, QTextDocument *document, int selStart, int selLength,
               PrintReport report)
{
    auto [printer, dialog] = PreparedPrinterDialog::take(parent, documentName);
    if (!dialog)
        return nullptr;
    QAbstractPrintDialog::PrintDialogOptions options = QAbstractPrintDialog::PrintToFile
        | QAbstractPrintDialog::PrintShowPageSize | QAbstractPrintDialog::PrintCollateCopies;
    if (selLength > 0)
        options |= QAbstractPrintDialog::PrintSelection;
    // This replaces the whole set, so an option not listed is off.
    dialog->setOptions(options);
    dialog->setPrintRange(selLength > 0 ? QAbstractPrintDialog::Selection : QAbstractPrintDialog::AllPages);
    PrintDialog::withoutPageRanges(*dialog);
    if (PrintDialog::exec(*dialog) != QDialog::Accepted)
        return nullptr;

    // The worker prints a copy of its own: the help window may close, or
    // its text change, while the pages are made.
    QTextDocument *copy = nullptr;
    if (selLength > 0 && dialog->printRange() == QAbstractPrintDialog::Selection) {
        const QString text = document->toPlainText();
        QTextCursor range(document);
        // Both ends are mapped separately, since each line break before a position shifts it by
        // one: after "ab" and a break, the next character is at 4 counted as CR LF, but at 3 in
        // the document.
        range.setPosition(TextPositions::toDocument(text, selStart));
        range.setPosition(TextPositions::toDocument(text, selStart + selLength), QTextCursor::KeepAnchor);
        copy = new QTextDocument;
        // A fragment does not carry the document's default font, so without this the selection
        // could print in another font than the whole text.
        copy->setDefaultFont(document->defaultFont());
        QTextCursor(copy).insertFragment(range.selection());
    } else {
        copy = document->clone();
    }
    const QScreen *screen = QGuiApplication::primaryScreen();
    const double screenDpi = screen ? screen->logicalDotsPerInchY() : 96;
    // The lambda holds only a bare pointer, so the copy, which has no parent, must live until the
    // last page is made.
    return PrintRun::start(
        parent, std::move(printer), QStringLiteral("Printing the help text"),
        [copy, screenDpi](QPrinter &on, PrintRun::Progress &progress) {
            return printPages(on, *copy, screenDpi, progress);
        },
        report, copy);
}

} // namespace HelpPrinting
