// SPDX-License-Identifier: GPL-3.0-or-later
#include "helpPrinting.h"

#include "printDialog.h"
#include "shell/widgets/textPositions.h"

#include <QPrintDialog>
#include <QPrinter>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>

namespace HelpPrinting {

// Asks for a printer and prints the whole document or the selected part. The dialog is fully set
// up before it runs, and its final range, not the one it started on, decides what is printed. A
// selection is copied into a document of its own, which leaves the one in the view unchanged.
void print(QWidget *parent, const QString &documentName, QTextDocument *document, int selStart, int selLength)
{
    QPrinter printer(QPrinter::HighResolution);
    // The job's name in the printer's queue, and the file name that
    // printers writing files give it.
    printer.setDocName(documentName);
    QPrintDialog dialog(&printer, parent);
    QAbstractPrintDialog::PrintDialogOptions options = QAbstractPrintDialog::PrintToFile
        | QAbstractPrintDialog::PrintShowPageSize | QAbstractPrintDialog::PrintCollateCopies;
    if (selLength > 0)
        options |= QAbstractPrintDialog::PrintSelection;
    dialog.setOptions(options);
    dialog.setPrintRange(selLength > 0 ? QAbstractPrintDialog::Selection : QAbstractPrintDialog::AllPages);
    PrintDialog::withoutPageRanges(dialog);
    if (PrintDialog::exec(dialog) != QDialog::Accepted)
        return;

    // The operator may have switched to All although text is selected.
    if (selLength > 0 && dialog.printRange() == QAbstractPrintDialog::Selection) {
        const QString text = document->toPlainText();
        QTextCursor range(document);
        // The document counts a line break as one character, the selection as two: a start of 10
        // with two breaks before it is position 8 here.
        range.setPosition(TextPositions::toDocument(text, selStart));
        range.setPosition(TextPositions::toDocument(text, selStart + selLength), QTextCursor::KeepAnchor);
        QTextDocument part;
        // Runs without a size of their own take the document's default font, so without this they
        // would print differently from the view.
        part.setDefaultFont(document->defaultFont());
        QTextCursor(&part).insertFragment(range.selection());
        part.print(&printer);
    } else {
        document->print(&printer);
    }
}

} // namespace HelpPrinting
