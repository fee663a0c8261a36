// SPDX-License-Identifier: GPL-3.0-or-later
#include "kalvexTest.h"
#include "printing/printDialog.h"
#include "printing/printLoader.h"
#include "shell/errors/messageBox.h"
#include "shell/help/frmHelp.h"
#include "shell/mainwindow/frmMain.h"
#include "shell/widgets/richTextView.h"
#include "testHooks.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QProgressDialog>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>

// Printing the help text: the printer dialog as the operator sees it, and
// what reaches the printer, read back from a PDF with pdftotext.
class TestHelpPrint : public KalvexTest
{
    Q_OBJECT

    QTemporaryDir *m_dir = nullptr;
    // Set in started(), so the tests can use it without opening the window themselves. This class
    // does not delete it.
    frmHelp *w = nullptr;

    // Nothing creates this file in advance, so its mere existence shows that something was
    // printed.
    QString pdf() const { return m_dir->filePath(QStringLiteral("out.pdf")); }

    static QString pdfText(const QString &file)
    {
        QProcess p;
        p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), file, QStringLiteral("-")});
        // A failure comes back as text that holds none of the help lines. A test looking for a
        // line then fails and shows this marker in its message.
        if (!p.waitForFinished(30000) || p.exitCode() != 0)
            return QStringLiteral("<pdftotext failed>");
        return QString::fromUtf8(p.readAllStandardOutput());
    }

    // What the operator saw in the dialog, and their answer: the printer set
    // to a PDF file (the dialog's "Print to File (PDF)"), then OK or Cancel.
    struct Seen
    {
        bool shown = false;
        bool selectionOffered = false;
        // Starts as the opposite of what the tests expect, so a dialog that was never looked at
        // cannot pass for one without page ranges.
        bool pageRangeOffered = true;
        bool allOffered = false;
        QAbstractPrintDialog::PrintRange range = QAbstractPrintDialog::AllPages;
    };
    // Only queues the answer; the dialog comes up when the test triggers Print. The lambda copies
    // the pointer and not the struct, so the caller's Seen has to live until then.
    void answer(Seen *seen, QDialog::DialogCode button)
    {
        const QString file = pdf();
        TestHooks::queuePrintDialogAnswer([=](QPrintDialog &dialog) {
            seen->shown = true;
            seen->selectionOffered = dialog.testOption(QAbstractPrintDialog::PrintSelection);
            // The dialog's own choices, as the operator finds them: a page
            // range is offered if any of its controls could be used.
            seen->pageRangeOffered = dialog.testOption(QAbstractPrintDialog::PrintPageRange);
            // The option alone does not settle it, so the controls are looked at as well.
            // isHidden() asks about the control itself, where isVisible() would be false for all
            // of them while the dialog is not on screen; isEnabled() also takes in a disabled
            // parent.
            for (const char *name : {"printRange", "from", "to", "pagesRadioButton", "pagesLineEdit"}) {
                const QWidget *w = dialog.findChild<QWidget *>(QString::fromLatin1(name));
                if (!w)
                    qWarning("the dialog has no %s", name);
                else if (!w->isHidden() && w->isEnabled())
                    seen->pageRangeOffered = true;
            }
            const QWidget *all = dialog.findChild<QWidget *>(QStringLiteral("printAll"));
            seen->allOffered = all && !all->isHidden() && all->isEnabled();
            seen->range = dialog.printRange();
            // Sends the output to a file, so the test needs no real printer.
            dialog.printer()->setOutputFormat(QPrinter::PdfFormat);
            dialog.printer()->setOutputFileName(file);
            return button;
        });
    }
    // A selection made as the mouse makes it.
    void select(const QString &word)
    {
        QTextCursor c(ui(w)->txtHelp->document());
        const int at = int(ui(w)->txtHelp->document()->toPlainText().indexOf(word));
        c.setPosition(at);
        // The first call put both ends of the selection at the word's start, and this one moves
        // only the cursor. "Bravo line" begins at 11, after ten characters and a line break, so
        // the selection runs from 11 to 21.
        c.setPosition(at + int(word.size()), QTextCursor::KeepAnchor);
        // The cursor is a separate object, so the view shows no selection until it is handed over.
        ui(w)->txtHelp->setTextCursor(c);
    }

protected:
    void beforeStart() override
    {
        m_dir = new QTemporaryDir;
        const QString help = m_dir->filePath(QStringLiteral("help.txt"));
        QFile file(help);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("Alpha line\nBravo line\nCharlie line\n");
        // Closed so that the text is on disk before the program is told where to find it.
        file.close();
        TestHooks::setHelpFilePath(help);
    }
    void finished() override
    {
        TestHooks::setHelpFilePath(QString());
        delete m_dir;
        m_dir = nullptr;
    }
    void started() override
    {
        ui(f)->mnuHelp->trigger();
        w = helpWindow(f);
        QVERIFY(w);
    }

private slots:
    void initTestCase()
    {
        // From initTestCase a skip or a failure covers the whole program, and no test function
        // runs. Under CI a missing tool is a failure, as a skip there could pass unnoticed for a
        // good run.
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) {
            if (qEnvironmentVariable("CI") == QLatin1String("true"))
                QFAIL("pdftotext (poppler-utils) is missing");
            QSKIP("pdftotext (poppler-utils) is not installed");
        }
    }
    void withASelectionOnlyThatIsPrinted()
    {
        select(QStringLiteral("Bravo line"));
        Seen seen;
        // Queued before Print is triggered, since the dialog takes its answer while the command
        // runs.
        answer(&seen, QDialog::Accepted);
        ui(w)->mnuPrint->trigger();
        QVERIFY(seen.shown);
        QVERIFY(seen.selectionOffered);
        QVERIFY(!seen.pageRangeOffered);
        QVERIFY(seen.allOffered);
        // The answer leaves the range alone, so the printout below follows from what the dialog
        // itself started with.
        QCOMPARE(seen.range, QAbstractPrintDialog::Selection);
        // Printing goes on after the menu command has returned, so the PDF may be read only after
        // this.
        QVERIFY(m_kalvex->waitForPrints());
        const QString text = pdfText(pdf());
        QVERIFY2(text.contains(QStringLiteral("Bravo line")), qPrintable(text));
        QVERIFY2(!text.contains(QStringLiteral("Alpha")), qPrintable(text));
        QVERIFY2(!text.contains(QStringLiteral("Charlie")), qPrintable(text));
    }

    void withoutASelectionTheWholeText()
    {
        Seen seen;
        answer(&seen, QDialog::Accepted);
        ui(w)->mnuPrint->trigger();
        QVERIFY(seen.shown);
        QVERIFY(!seen.selectionOffered);
        QVERIFY(!seen.pageRangeOffered);
        QVERIFY(seen.allOffered);
        QCOMPARE(seen.range, QAbstractPrintDialog::AllPages);
        // The pages are made beside the program, with a box that counts
        // them and offers Cancel.
        QVERIFY(PrintLoader::printing());
        // Stays null unless a visible progress box is found. The search has to come before
        // waitForPrints(), while the job is still running.
        const QProgressDialog *box = nullptr;
        for (QWidget *top : QApplication::topLevelWidgets()) {
            if (top->isVisible() && qobject_cast<QProgressDialog *>(top))
                box = qobject_cast<QProgressDialog *>(top);
        }
        QVERIFY(box);
        QCOMPARE(box->windowTitle(), QStringLiteral("Printing the help text"));
        QVERIFY(m_kalvex->waitForPrints());
        const QString text = pdfText(pdf());
        for (const char *line : {"Alpha line", "Bravo line", "Charlie line"})
            QVERIFY2(text.contains(QLatin1String(line)), qPrintable(text));
    }

    void choosingAllInTheDialogPrintsEverythingDespiteASelection()
    {
        select(QStringLiteral("Bravo"));
        Seen seen;
        const QString file = pdf();
        // Queues its own answer because answer() only reads the print range, whereas here the
        // operator changes it from the selection to all pages.
        TestHooks::queuePrintDialogAnswer([=](QPrintDialog &dialog) {
            dialog.setPrintRange(QAbstractPrintDialog::AllPages);
            dialog.printer()->setOutputFormat(QPrinter::PdfFormat);
            dialog.printer()->setOutputFileName(file);
            return QDialog::Accepted;
        });
        ui(w)->mnuPrint->trigger();
        QVERIFY(m_kalvex->waitForPrints());
        const QString text = pdfText(pdf());
        QVERIFY2(text.contains(QStringLiteral("Alpha line")) && text.contains(QStringLiteral("Charlie line")),
                 qPrintable(text));
    }

    void cancelPrintsNothingAndSaysNothing()
    {
        select(QStringLiteral("Bravo"));
        Seen seen;
        answer(&seen, QDialog::Rejected);
        ui(w)->mnuPrint->trigger();
        QVERIFY(seen.shown);
        // The answer had already pointed the printer at this file before cancelling, so a print
        // started in spite of Cancel would land here.
        QVERIFY(!QFile::exists(pdf()));
        QVERIFY(w->isVisible());
        // The five letters of "Bravo" are still selected: cancelling leaves the view as it was.
        QCOMPARE(ui(w)->txtHelp->SelLength(), 5);
    }

    // The test program's folder holds no print module: printing then
    // reports the run-time error, offers no dialog and prints nothing.
    void withoutThePrintModuleTheErrorIsReported()
    {
        TestHooks::setPrintHelpEntry(nullptr);
        Seen seen;
        // Queued although no dialog is expected: if one did come up, it would be cancelled and
        // seen.shown would give it away.
        answer(&seen, QDialog::Rejected);
        TestHooks::queueMessageBoxAnswer(QMessageBox::Ok);
        ui(w)->mnuPrint->trigger();
        QVERIFY(!seen.shown);
        QVERIFY(!QFile::exists(pdf()));
        QCOMPARE(TestHooks::shownMessageBoxes().size(), 1);
        const MessageBox::Shown box = TestHooks::shownMessageBoxes().last();
        QCOMPARE(box.title, QStringLiteral("Run-Time Error"));
        // Only the start, the module's name and the end are compared, which leaves the wording
        // between them free.
        QVERIFY2(box.text.startsWith(QStringLiteral("Desc: Printing could not be started: ")), qPrintable(box.text));
        QVERIFY2(box.text.contains(QStringLiteral("libkalvex_print.so")), qPrintable(box.text));
        QVERIFY2(box.text.endsWith(QStringLiteral("\r\nErr #: 429")), qPrintable(box.text));
        QVERIFY(w->isVisible());
        TestHooks::clearShownMessageBoxes();
        // The answer queued for a dialog that never came is taken back.
        QCOMPARE(TestHooks::pendingPrintDialogAnswers(), 1);
        TestHooks::clearPrintDialogAnswers();
    }
};

QTEST_MAIN(TestHelpPrint)
#include "tst_helpprint.moc"
