// SPDX-License-Identifier: GPL-3.0-or-later
#include "printing/preparedPrinterDialog.h"
#include "printing/printDialog.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QSpinBox>
#include <QTest>

// The printer and printer dialog made ahead of an opening, on a CUPS server
// of the test's own (tests/e2e/with-cups): an opening shows the server's
// printers as they are then, and starts from what a dialog made at the
// opening starts from, however the one before was left.
class TestPrinterDialog : public QObject
{
    Q_OBJECT

    QWidget *m_window = nullptr;

    static bool lpadmin(const QStringList &arguments)
    {
        return QProcess::execute(QStringLiteral("lpadmin"), arguments) == 0;
    }
    static bool addPrinter(const QString &name)
    {
        return lpadmin({QStringLiteral("-p"), name, QStringLiteral("-E"), QStringLiteral("-v"),
                        QStringLiteral("cups-pdf:/"), QStringLiteral("-P"),
                        QStringLiteral("/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd")});
    }

    static void prepare()
    {
        while (PreparedPrinterDialog::prepareStep()) { }
        QVERIFY(PreparedPrinterDialog::ready());
    }

    static QStringList printers(QPrintDialog &dialog)
    {
        QStringList names;
        if (auto *box = dialog.findChild<QComboBox *>(QStringLiteral("printers"))) {
            for (int i = 0; i < box->count(); ++i)
                names << box->itemText(i);
        }
        return names;
    }

    // Everything the dialog shows, control by control, and the printer it
    // would print on, set up as the cards' opening sets it up.
    static QStringList seen(PreparedPrinterDialog::Pair &pair)
    {
        QPrintDialog &dialog = *pair.dialog;
        dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintShowPageSize
                          | QAbstractPrintDialog::PrintCollateCopies);
        dialog.setPrintRange(QAbstractPrintDialog::AllPages);
        PrintDialog::withoutPageRanges(dialog);
        QStringList lines;
        const QPrinter &p = *pair.printer;
        lines << QStringLiteral("printer %1 format %2 resolution %3 copies %4 collate %5 colour %6 duplex %7 page %8")
                     .arg(p.printerName())
                     .arg(int(p.outputFormat()))
                     .arg(p.resolution())
                     .arg(p.copyCount())
                     .arg(p.collateCopies())
                     .arg(int(p.colorMode()))
                     .arg(int(p.duplex()))
                     .arg(p.pageLayout().pageSize().name());
        lines << QStringLiteral("title %1 range %2").arg(dialog.windowTitle()).arg(int(dialog.printRange()));
        for (QWidget *w : dialog.findChildren<QWidget *>()) {
            if (w->objectName().isEmpty())
                continue;
            QString line = QStringLiteral("%1 %2 shown %3 enabled %4")
                               .arg(QString::fromLatin1(w->metaObject()->className()), w->objectName())
                               .arg(w->isVisibleTo(&dialog))
                               .arg(w->isEnabled());
            if (auto *box = qobject_cast<QComboBox *>(w)) {
                QStringList items;
                for (int i = 0; i < box->count(); ++i)
                    items << box->itemText(i);
                line += QStringLiteral(" items [%1] current %2").arg(items.join(u'|')).arg(box->currentIndex());
            } else if (auto *button = qobject_cast<QAbstractButton *>(w)) {
                line += QStringLiteral(" \"%1\" checked %2").arg(button->text()).arg(button->isChecked());
            } else if (auto *spin = qobject_cast<QSpinBox *>(w)) {
                line += QStringLiteral(" value %1").arg(spin->value());
            } else if (auto *edit = qobject_cast<QLineEdit *>(w)) {
                line += QStringLiteral(" \"%1\"").arg(edit->text());
            } else if (auto *label = qobject_cast<QLabel *>(w)) {
                line += QStringLiteral(" \"%1\"").arg(label->text());
            }
            lines << line;
        }
        return lines;
    }

    // A document's name as the cards' print gives it: on X the dialog
    // offers to print it to a file named after it.
    static QString documentName() { return QStringLiteral("Kalvex cards, series 1, 1 to 100"); }

    static PreparedPrinterDialog::Pair freshPair(QWidget *parent)
    {
        PreparedPrinterDialog::Pair pair;
        pair.printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        pair.printer->setDocName(documentName());
        pair.dialog = std::make_unique<QPrintDialog>(pair.printer.get(), parent);
        return pair;
    }

private slots:
    void init()
    {
        QVERIFY2(qEnvironmentVariableIsSet("CUPS_SERVER"), "run through tests/e2e/with-cups");
        m_window = new QWidget;
    }

    void cleanup()
    {
        PreparedPrinterDialog::drop();
        delete m_window;
        lpadmin({QStringLiteral("-d"), QStringLiteral("kalvex_pdf")});
        lpadmin({QStringLiteral("-x"), QStringLiteral("kalvex_added")});
    }

    // The server's printers changed after the pair was made, before the
    // opening: the dialog shows them as they are, on the default printer.
    void showsTheServersPrintersAtTheOpening_data()
    {
        QTest::addColumn<bool>("addedBefore");
        QTest::addColumn<QStringList>("change");
        QTest::addColumn<bool>("addedShown");
        QTest::addColumn<QString>("printer");
        QTest::newRow("a printer added") << false << QStringList {} << true << "kalvex_pdf";
        QTest::newRow("a printer removed") << true << QStringList {"-x", "kalvex_added"} << false << "kalvex_pdf";
        QTest::newRow("another default") << true << QStringList {"-d", "kalvex_added"} << true << "kalvex_added";
    }
    void showsTheServersPrintersAtTheOpening()
    {
        QFETCH(bool, addedBefore);
        QFETCH(QStringList, change);
        QFETCH(bool, addedShown);
        QFETCH(QString, printer);
        if (addedBefore)
            QVERIFY(addPrinter(QStringLiteral("kalvex_added")));
        prepare();
        QCOMPARE(printers(*freshPair(m_window).dialog).contains(QStringLiteral("kalvex_added")), addedBefore);
        QVERIFY(change.isEmpty() ? addPrinter(QStringLiteral("kalvex_added")) : lpadmin(change));

        PreparedPrinterDialog::Pair taken = PreparedPrinterDialog::take(m_window, documentName());
        QVERIFY(taken.dialog);
        QCOMPARE(taken.dialog->parentWidget(), m_window);
        QCOMPARE(printers(*taken.dialog).contains(QStringLiteral("kalvex_added")), addedShown);
        QCOMPARE(taken.printer->printerName(), printer);
        PreparedPrinterDialog::Pair reference = freshPair(m_window);
        QCOMPARE(seen(taken), seen(reference));
    }

    // The pair made ahead, the first and the one made after an opening
    // whose dialog was changed all over, against one made at the opening.
    void startsAsAFreshDialog()
    {
        prepare();
        PreparedPrinterDialog::Pair first = PreparedPrinterDialog::take(m_window, documentName());
        QVERIFY(first.dialog);
        {
            PreparedPrinterDialog::Pair reference = freshPair(m_window);
            QCOMPARE(seen(first), seen(reference));
        }
        // The operator's changes: more copies, uncollated, grey, last page
        // first, another printer.
        first.dialog->findChild<QSpinBox *>(QStringLiteral("copies"))->setValue(3);
        first.dialog->findChild<QAbstractButton *>(QStringLiteral("collate"))->setChecked(false);
        first.dialog->findChild<QAbstractButton *>(QStringLiteral("grayscale"))->setChecked(true);
        first.dialog->findChild<QAbstractButton *>(QStringLiteral("reverse"))->setChecked(true);
        auto *box = first.dialog->findChild<QComboBox *>(QStringLiteral("printers"));
        box->setCurrentIndex(box->count() - 1);
        first.printer->setCopyCount(3);
        first = {};

        // The next pair is made once the dialog has gone.
        QTRY_VERIFY_WITH_TIMEOUT(PreparedPrinterDialog::ready(), 60000);
        PreparedPrinterDialog::Pair next = PreparedPrinterDialog::take(m_window, documentName());
        QVERIFY(next.dialog);
        PreparedPrinterDialog::Pair reference = freshPair(m_window);
        QCOMPARE(seen(next), seen(reference));
    }
};

QTEST_MAIN(TestPrinterDialog)
#include "tst_printerdialog.moc"
