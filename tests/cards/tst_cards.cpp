// SPDX-License-Identifier: GPL-3.0-or-later
#include "cards/cardNumbers.h"
#include "cards/cardPainter.h"
#include "cards/cardSheet.h"
#include "cards/cardView.h"
#include "cards/frmCheckCard.h"
#include "cards/frmPrintCards.h"
#include "cards/verdictText.h"
#include "display/frmDisplay.h"
#include "kalvexTest.h"
#include "printing/printDialog.h"
#include "printing/printLoader.h"
#include "shell/errors/messageBox.h"
#include "shell/mainwindow/frmMain.h"
#include "testHooks.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QProgressDialog>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Runs the pdftotext program and hands back what it writes to standard output. Page 0 means the
// whole file, a higher number that page alone. A program that can't be started, takes over 30
// seconds or ends with an error gives a marker text instead of an empty one, so the cause shows
// when a check prints the text it searched.
QString pdfText(const QString &file, int page = 0)
{
    QStringList arguments {QStringLiteral("-layout")};
    if (page > 0)
        arguments << QStringLiteral("-f") << QString::number(page) << QStringLiteral("-l") << QString::number(page);
    QProcess p;
    // The options have to be in the list before the file name; the closing dash sends the text to
    // standard output instead of a file.
    p.start(QStringLiteral("pdftotext"), arguments << file << QStringLiteral("-"));
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return QStringLiteral("<pdftotext failed>");
    return QString::fromUtf8(p.readAllStandardOutput());
}

// When pdftotext fails, the marker text holds no form feed, so the count is 0 and a comparison
// with a real page count fails.
int pdfPages(const QString &file)
{
    // pdftotext ends every page with a form feed.
    return int(pdfText(file).count(QLatin1Char('\f')));
}

// Card 1 of series 1, row by row:
//    1 17 32 49 63
//    2 21 39 50 64
//    3 26 FR 53 66
//    8 29 40 55 68
//   15 30 42 58 75

} // namespace

// Printing numbered cards and checking a claimed one, through the menus and
// keys of the main window, as the caller does it.
class TestCards : public KalvexTest
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // Every test that prints uses this same path, inside a directory that is removed together with
    // the test object.
    QString pdf() const { return m_dir.filePath(QStringLiteral("cards.pdf")); }

    // Without this, a PDF left by printing() would still be there when the tests that expect no
    // file look for one.
    void started() override { QFile::remove(pdf()); }

    // The print box filled in and its button pressed, then the printer
    // dialog's answer: printed to a PDF file, or cancelled.
    void askToPrint(const QString &series, const QString &first, const QString &last, int perPage,
                    QDialog::DialogCode printer = QDialog::Accepted, bool *dialogShown = nullptr)
    {
        TestHooks::queuePrintCardsAnswer([=](frmPrintCards &box) {
            ui(&box)->txtSeries->setText(series);
            ui(&box)->txtFirst->setText(first);
            ui(&box)->txtLast->setText(last);
            ui(&box)->cboPerPage->setCurrentIndex(ui(&box)->cboPerPage->findData(perPage));
            return QDialog::Accepted;
        });
        const QString file = pdf();
        TestHooks::queuePrintDialogAnswer([=](QPrintDialog &dialog) {
            if (dialogShown)
                *dialogShown = true;
            dialog.printer()->setOutputFormat(QPrinter::PdfFormat);
            dialog.printer()->setOutputFileName(file);
            return printer;
        });
    }

    frmCheckCard *openCheck()
    {
        ui(f)->mnuCheckCard->trigger();
        return waitForTheEntry(cardCheckWindow(f));
    }

    // The keys go to the card number once the window has the keyboard.
    static frmCheckCard *waitForTheEntry(frmCheckCard *w)
    {
        // Returns as soon as the card number has the focus and gives up after the default wait. A
        // missing window is passed through as null, and a late focus is just a warning, so the
        // checks of the calling test decide the outcome.
        if (w && !QTest::qWaitFor([w] { return QApplication::focusWidget() == ui(w)->txtCard; }))
            qWarning("the check window did not take the keyboard");
        return w;
    }

    // A card checked as the caller does it: its number typed into the
    // window, and Enter.
    frmCheckCard *check(const QString &number, const QString &series = QString())
    {
        frmCheckCard *w = cardCheckWindow(f) ? waitForTheEntry(cardCheckWindow(f)) : openCheck();
        if (!series.isNull())
            ui(w)->txtSeries->setText(series);
        ui(w)->txtCard->clear();
        m_kalvex->typeAndEnter(number);
        return w;
    }

private slots:
    void theMenuHoldsBothCommandsBeforeTheDisplay()
    {
        const QList<QAction *> items = ui(f)->mnuFile->actions();
        const auto at = [&](QAction *a) { return items.indexOf(a); };
        QCOMPARE(ui(f)->mnuPrintCards->text(), QStringLiteral("Print Cards..."));
        QCOMPARE(ui(f)->mnuCheckCard->text(), QStringLiteral("Check Card..."));
        // Separators are actions too, so these sums allow nothing at all between the three
        // entries.
        QCOMPARE(at(ui(f)->mnuPrintCards) + 1, at(ui(f)->mnuCheckCard));
        QCOMPARE(at(ui(f)->mnuCheckCard) + 1, at(ui(f)->mnuDisplay));
    }

    void printing_data()
    {
        QTest::addColumn<int>("perPage");
        for (int perPage : CardSheet::allowedPerPage)
            QTest::addRow("%d per page", perPage) << perPage;
    }
    // Seven cards of series 5: every page holds its share, each card with
    // its caption, and the numbers are those of the card.
    void printing()
    {
        QFETCH(int, perPage);
        askToPrint(QStringLiteral("5"), QStringLiteral("3"), QStringLiteral("9"), perPage);
        ui(f)->mnuPrintCards->trigger();
        QVERIFY(m_kalvex->waitForPrints());
        QVERIFY(QFile::exists(pdf()));
        const int pages = (7 + perPage - 1) / perPage;
        QCOMPARE(pdfPages(pdf()), pages);
        for (int page = 1; page <= pages; ++page) {
            const QString text = pdfText(pdf(), page);
            QCOMPARE(int(text.count(QStringLiteral("Series 5, card "))), qMin(perPage, 7 - (page - 1) * perPage));
            QCOMPARE(int(text.count(QStringLiteral("FREE"))), qMin(perPage, 7 - (page - 1) * perPage));
            for (int i = 0; i < perPage && (page - 1) * perPage + i < 7; ++i) {
                const int number = 3 + (page - 1) * perPage + i;
                QVERIFY2(text.contains(CardPainter::caption(5, number)), qPrintable(text));
            }
        }
        // One card's numbers, each on the page that holds it.
        if (perPage == 1) {
            const QString text = pdfText(pdf(), 1);
            const CardNumbers::Card card = CardNumbers::generate(5, 3);
            for (int k = 1; k <= 25; ++k) {
                if (k != CardNumbers::freeCell)
                    QVERIFY2(text.contains(QRegularExpression(QStringLiteral("\\b%1\\b").arg(card.cells[size_t(k)]))),
                             qPrintable(text));
            }
        }
        // The offscreen platform activates every window it shows, the
        // progress box among them; the main window takes the keyboard back.
        QVERIFY(m_kalvex->waitForActive(f));
        m_kalvex->verifyFocusBackInEmptyEntry();
    }

    void aCancelledPrintWritesNothing()
    {
        bool shown = false;
        askToPrint(QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("4"), 4, QDialog::Rejected, &shown);
        ui(f)->mnuPrintCards->trigger();
        QVERIFY(shown);
        QVERIFY(!PrintLoader::printing());
        QVERIFY(!QFile::exists(pdf()));
    }

    static QProgressDialog *progressBox()
    {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (auto *box = qobject_cast<QProgressDialog *>(w); box && box->isVisible())
                return box;
        }
        return nullptr;
    }

    // The largest print goes on beside the game: its progress box counts
    // the pages, a call typed meanwhile is made and shown at once, and
    // Cancel stops it without a word, leaving no half-made file.
    void aLongPrintLetsTheGameGoOn()
    {
        askToPrint(QStringLiteral("3"), QStringLiteral("1"), QStringLiteral("10000"), 4);
        ui(f)->mnuPrintCards->trigger();
        QVERIFY(PrintLoader::printing());
        QProgressDialog *box = progressBox();
        QVERIFY(box);
        QCOMPARE(box->windowTitle(), QStringLiteral("Printing cards"));
        const QRegularExpression counted(QStringLiteral("^Printing cards: page ([0-9]+) of 2500$"));
        QTRY_VERIFY_WITH_TIMEOUT(counted.match(box->labelText()).hasMatch(), 60000);
        QVERIFY(m_kalvex->waitForActive(f));
        m_kalvex->verifyFocusBackInEmptyEntry();
        m_kalvex->typeAndEnter(QStringLiteral("12"));
        QCOMPARE(callRegister(f).LastCalls[1], qint16(12));
        QCOMPARE(m_kalvex->redNumbers(), QList<int> {12});
        QVERIFY(PrintLoader::printing());
        QVERIFY(progressBox());
        QPushButton *cancel = box->findChild<QPushButton *>();
        QVERIFY(cancel);
        QTest::mouseClick(cancel, Qt::LeftButton);
        QVERIFY(m_kalvex->waitForPrints());
        QVERIFY(!progressBox());
        QVERIFY(!QFile::exists(pdf()));
        QVERIFY(TestHooks::shownMessageBoxes().isEmpty());
    }

    // The program closing in the middle of a print stops it there: its
    // thread is waited for, its box goes, nothing is said.
    void closingStopsAPrint()
    {
        askToPrint(QStringLiteral("3"), QStringLiteral("1"), QStringLiteral("10000"), 6);
        ui(f)->mnuPrintCards->trigger();
        QProgressDialog *box = progressBox();
        QVERIFY(box);
        QTRY_VERIFY_WITH_TIMEOUT(box->labelText().contains(QStringLiteral(" of 1667")), 60000);
        QPointer<QProgressDialog> gone = box;
        PrintLoader::stopPrinting();
        QVERIFY(!PrintLoader::printing());
        QVERIFY(!gone);
        QVERIFY(TestHooks::shownMessageBoxes().isEmpty());
    }

    // A print the printer cannot take is told, naming where it went and
    // why.
    void aFailedPrintSaysSo()
    {
        askToPrint(QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("4"), 4);
        TestHooks::clearPrintDialogAnswers();
        const QString file = QStringLiteral("/nonexistent-folder/cards.pdf");
        TestHooks::queuePrintDialogAnswer([=](QPrintDialog &dialog) {
            dialog.printer()->setOutputFormat(QPrinter::PdfFormat);
            dialog.printer()->setOutputFileName(file);
            return QDialog::Accepted;
        });
        m_kalvex->answerNext(QMessageBox::Ok);
        ui(f)->mnuPrintCards->trigger();
        QVERIFY(m_kalvex->waitForPrints());
        QCOMPARE(TestHooks::shownMessageBoxes().size(), 1);
        QCOMPARE(TestHooks::shownMessageBoxes().front().text,
                 QStringLiteral("Printing to the file \"/nonexistent-folder/cards.pdf\" failed: the print could not be "
                                "started."));
        QCOMPARE(TestHooks::shownMessageBoxes().front().icon, QMessageBox::Warning);
        TestHooks::clearShownMessageBoxes();
    }

    void aWrongPrintEntryOffersNoPrinter()
    {
        QString message;
        TestHooks::queuePrintCardsAnswer([&](frmPrintCards &box) {
            ui(&box)->txtFirst->setText(QStringLiteral("9"));
            ui(&box)->txtLast->setText(QStringLiteral("3"));
            box.findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();
            message = ui(&box)->lblMessage->text();
            return box.isVisible() || box.result() != QDialog::Accepted ? QDialog::Rejected : QDialog::Accepted;
        });
        ui(f)->mnuPrintCards->trigger();
        QCOMPARE(message, QStringLiteral("The last card must not come before the first."));
        QCOMPARE(TestHooks::pendingPrintDialogAnswers(), 0);
        QVERIFY(!QFile::exists(pdf()));
    }

    // The verdict as the window shows it, after the caller's own steps on
    // the main window: "c N" clicks number N (clearing a marked one is
    // confirmed), "p N" clicks pattern button N, "clear" clears the board.
    void verdictAfterTheGame_data()
    {
        QTest::addColumn<bool>("shading");
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("headline");
        QTest::addColumn<QString>("detail");
        QTest::addColumn<QList<int>>("daubed");
        QTest::newRow("no pattern, a line")
            << true << QStringList {"c 3", "c 26", "c 53", "c 66"} << "BINGO on a line, middle row"
            << "won at call 4, O 66" << QList<int> {11, 12, 13, 14, 15};
        QTest::newRow("four corners") << true << QStringList {"p 2", "c 1", "c 63", "c 15", "c 75"}
                                      << "BINGO on Four Corner"
                                      << "won at call 4, O 75" << QList<int> {1, 5, 13, 21, 25};
        QTest::newRow("shaded numbers are never daubed") << true << QStringList {"p 4"} << "Not yet"
                                                         << "still needed: B 1, B 2, I 17, I 21" << QList<int> {13};
        QTest::newRow("calls before a pattern change still count")
            << true << QStringList {"c 1", "c 63", "c 15", "p 2", "c 75"} << "BINGO on Four Corner"
            << "won at call 4, O 75" << QList<int> {1, 5, 13, 21, 25};
        QTest::newRow("a shaded number cleared is no call, called it is")
            << true << QStringList {"p 4", "c 32", "c 1", "c 17", "c 2", "c 32"} << "Not yet"
            << "still needed: I 21" << QList<int> {1, 2, 3, 6, 13};
        QTest::newRow("an un-called number is no call")
            << true << QStringList {"p 2", "c 1", "c 63", "c 15", "c 75", "c 63"} << "Not yet"
            << "still needed: O 63" << QList<int> {1, 13, 21, 25};
        QTest::newRow("a clear starts a new game")
            << true << QStringList {"p 2", "c 1", "c 63", "c 15", "c 75", "clear", "c 4"} << "Not yet"
            << "still needed: B 1, B 15, O 63, O 75" << QList<int> {13};
        QTest::newRow("Bingo, the top row")
            << true << QStringList {"p 1", "c 1", "c 17", "c 32", "c 49", "c 63"} << "BINGO on Bingo, top row"
            << "won at call 5, O 63" << QList<int> {1, 2, 3, 4, 5, 13};
        QTest::newRow("an animated pattern, any frame")
            << true << QStringList {"p 14", "c 75", "c 1", "c 21", "c 55", "c 68", "c 58"}
            << "BINGO on Kite, bottom right"
            << "won at call 6, G 58" << QList<int> {1, 7, 13, 19, 20, 24, 25};
    }
    void verdictAfterTheGame()
    {
        QFETCH(bool, shading);
        QFETCH(QStringList, steps);
        QFETCH(QString, headline);
        QFETCH(QString, detail);
        QFETCH(QList<int>, daubed);
        if (ui(f)->mnuShaddow->isChecked() != shading)
            ui(f)->mnuShaddow->trigger();
        for (const QString &step : steps) {
            const QStringList parts = step.split(QLatin1Char(' '));
            if (parts[0] == QLatin1String("c")) {
                const int n = parts[1].toInt();
                if (callRegister(f).Called[size_t(n)] || callRegister(f).Shaded[size_t(n)])
                    m_kalvex->answerNext(QMessageBox::Yes);
                m_kalvex->call(n);
            } else if (parts[0] == QLatin1String("p")) {
                ui(f)->cDemoButt[size_t(parts[1].toInt())]->click();
            } else {
                m_kalvex->answerNext(QMessageBox::Yes);
                ui(f)->cmdClear->click();
            }
        }
        TestHooks::clearShownMessageBoxes();
        frmCheckCard *w = check(QStringLiteral("1"), QStringLiteral("1"));
        const CheckPicture &shown = ui(w)->view->shown();
        QVERIFY(shown.card);
        QCOMPARE(shown.card->number, 1);
        QCOMPARE(shown.headline, headline);
        QCOMPARE(shown.detail, detail);
        QList<int> daubedCells;
        for (int k = 1; k <= 25; ++k) {
            if (shown.marks.daubed[size_t(k)])
                daubedCells << k;
        }
        QCOMPARE(daubedCells, daubed);
    }

    // The card typed, Enter shows it; Enter once more closes the window and
    // the next number typed is called.
    void checkByMenuThenEnterCloses()
    {
        m_kalvex->call(1);
        frmCheckCard *w = openCheck();
        QVERIFY(w);
        QCOMPARE(QApplication::focusWidget(), ui(w)->txtCard);
        QCOMPARE(ui(w)->txtSeries->text(), QStringLiteral("1"));
        m_kalvex->typeAndEnter(QStringLiteral("1"));
        QVERIFY(ui(w)->view->shown().card);
        QCOMPARE(ui(w)->view->shown().headline, QStringLiteral("Not yet"));
        // Turns null when the window is destroyed, so the wait below is for its end and not merely
        // for its being hidden.
        QPointer<frmCheckCard> gone = w;
        m_kalvex->pressKey(Qt::Key_Return);
        QTRY_VERIFY(!gone);
        QTRY_COMPARE(QApplication::focusWidget(), ui(f)->Text1);
        m_kalvex->typeAndEnter(QStringLiteral("5"));
        // Index 1 holds the newest call. It shows that the 5 went to the main window's entry box
        // and was taken as a call.
        QCOMPARE(callRegister(f).LastCalls[1], qint16(5));
    }

    // Ctrl+K from the entry box, which keeps what it holds; Escape closes.
    void checkByShortcutThenEscapeCloses()
    {
        QCOMPARE(QApplication::focusWidget(), ui(f)->Text1);
        m_kalvex->pressKey(Qt::Key_K, Qt::ControlModifier);
        QPointer<frmCheckCard> w = cardCheckWindow(f);
        QVERIFY(w);
        QTRY_COMPARE(QApplication::focusWidget(), ui(w)->txtCard);
        m_kalvex->typeAndEnter(QStringLiteral("17"));
        QCOMPARE(ui(w)->view->shown().card->number, 17);
        m_kalvex->pressKey(Qt::Key_Escape);
        QTRY_VERIFY(!w);
        QTRY_COMPARE(QApplication::focusWidget(), ui(f)->Text1);
        m_kalvex->typeAndEnter(QStringLiteral("G50"));
        QCOMPARE(callRegister(f).LastCalls[1], qint16(50));
    }

    void wrongEntries_data()
    {
        // The numbers 0 and 1000000 lie just outside the range at either end. The rows with a
        // wrong series use card 5, which is valid, so the message can come from the series alone.
        QTest::addColumn<QString>("series");
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("message");
        QTest::newRow("letters") << "1"
                                 << "abc"
                                 << "The card number must be a whole number from 1 to 999999.";
        QTest::newRow("card 0") << "1"
                                << "0"
                                << "The card number must be a whole number from 1 to 999999.";
        QTest::newRow("too large") << "1"
                                   << "1000000"
                                   << "The card number must be a whole number from 1 to 999999.";
        QTest::newRow("nothing typed") << "1"
                                       << ""
                                       << "Type the card's number, from 1 to 999999.";
        QTest::newRow("series 0") << "0"
                                  << "5"
                                  << "The series must be a whole number from 1 to 9999.";
        QTest::newRow("series of letters") << "x"
                                           << "5"
                                           << "The series must be a whole number from 1 to 9999.";
    }
    // A wrong entry is told in the window, which stays open for the next.
    void wrongEntries()
    {
        QFETCH(QString, series);
        QFETCH(QString, number);
        QFETCH(QString, message);
        // A good card comes first, so that the wrong entry has something to take away; a window
        // that kept the old card beside the message would fail.
        frmCheckCard *w = check(QStringLiteral("12"));
        QVERIFY(ui(w)->view->shown().card);
        check(number, series);
        QVERIFY(!ui(w)->view->shown().card);
        QCOMPARE(ui(w)->view->shown().message, message);
        QVERIFY(w->isVisible());
        // The series is given again because the box still holds the row's own entry. Series 2 also
        // tells this card from the one shown at the start.
        check(QStringLiteral("12"), QStringLiteral("2"));
        QCOMPARE(ui(w)->view->shown().card->series, 2);
    }

    // A call made while the card is shown daubs it at once.
    void aCallWhileTheCardIsShown()
    {
        ui(f)->cDemoButt[2]->click();
        // Three of the four corners, leaving O 75 open.
        for (int n : {1, 63, 15})
            m_kalvex->call(n);
        frmCheckCard *w = check(QStringLiteral("1"), QStringLiteral("1"));
        QCOMPARE(ui(w)->view->shown().headline, QStringLiteral("Not yet"));
        m_kalvex->call(75);
        QCOMPARE(ui(w)->view->shown().headline, QStringLiteral("BINGO on Four Corner"));
        QVERIFY(ui(w)->view->shown().marks.daubed[25]);
        // Another pattern chosen: the same calls checked against it.
        ui(f)->cDemoButt[20]->click();
        QCOMPARE(ui(w)->view->shown().headline, QStringLiteral("Not yet"));
        // Cells 7, 17, 9 and 19, listed letter by letter; none of the four calls made so far falls
        // on them.
        QCOMPARE(ui(w)->view->shown().detail, QStringLiteral("still needed: I 21, I 29, G 50, G 55"));
        // Going back to the first pattern finds the same win at the same call, since changing
        // patterns drops no calls. The window title carries the verdict as well.
        ui(f)->cDemoButt[2]->click();
        QCOMPARE(w->windowTitle(),
                 QStringLiteral("Check Card - Series 1, card 1 - BINGO on Four Corner, won at call 4, O 75"));
    }

    // The series is kept for the run, for the next check and the next print.
    void theSeriesLastUsedComesBack()
    {
        QPointer<frmCheckCard> w = check(QStringLiteral("4"), QStringLiteral("77"));
        QCOMPARE(ui(w)->view->shown().card->series, 77);
        m_kalvex->pressKey(Qt::Key_Escape);
        QTRY_VERIFY(!w);
        w = openCheck();
        QCOMPARE(ui(w)->txtSeries->text(), QStringLiteral("77"));
        m_kalvex->pressKey(Qt::Key_Escape);
        QTRY_VERIFY(!w);
        QString offered;
        TestHooks::queuePrintCardsAnswer([&](frmPrintCards &box) {
            offered = ui(&box)->txtSeries->text();
            return QDialog::Rejected;
        });
        ui(f)->mnuPrintCards->trigger();
        QCOMPARE(offered, QStringLiteral("77"));
    }

    // While the players' display is open it shows the check too, opened
    // before or after the check, until the check closes. On the desk's own
    // screen (the one screen here) the check works from the display alone:
    // its window gives way, the display shows the entry as typed and keeps
    // the keyboard, and the keys typed there go to the check.
    void theDisplayShowsTheCheck()
    {
        m_kalvex->call(1);
        QPointer<frmCheckCard> w = check(QStringLiteral("1"));
        QVERIFY(w->isVisible());
        ui(f)->mnuDisplay->trigger();
        frmDisplay *d = playersDisplay(f);
        QVERIFY(d);
        QVERIFY(m_kalvex->waitForActive(d));
        QTRY_VERIFY(!w->isVisible());
        CardView *onDisplay = d->findChild<CardView *>();
        QVERIFY(onDisplay);
        QVERIFY(onDisplay->isVisible());
        QTRY_COMPARE(onDisplay->geometry(), d->rect());
        QCOMPARE(onDisplay->shown().headline, ui(w)->view->shown().headline);
        QCOMPARE(onDisplay->shown().marks.daubed, ui(w)->view->shown().marks.daubed);
        // A new check, typed at the display, shows there at once.
        QCOMPARE(QApplication::activeWindow(), d);
        m_kalvex->pressKey(Qt::Key_Backspace);
        m_kalvex->type(QStringLiteral("2"));
        QCOMPARE(onDisplay->prompt(), QStringLiteral("Check Card: series 1, card number 2"));
        m_kalvex->pressKey(Qt::Key_Return);
        QCOMPARE(onDisplay->shown().card->number, 2);
        QVERIFY(!w->isVisible());
        QCOMPARE(callRegister(f).BallCount, 1);
        // The card is drawn large: it fills most of the display's height.
        const QImage image = onDisplay->grab().toImage();
        int inkedRows = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); x += 4) {
                if (qGray(image.pixel(x, y)) < 100) {
                    ++inkedRows;
                    break;
                }
            }
        }
        QVERIFY2(inkedRows > image.height() * 7 / 10,
                 qPrintable(QStringLiteral("%1 of %2").arg(inkedRows).arg(image.height())));
        // Escape closes the check and leaves the display on top, with the
        // keyboard; a second Escape closes the display.
        QPointer<CardView> gone = onDisplay;
        m_kalvex->pressKey(Qt::Key_Escape);
        QTRY_VERIFY(!w);
        QVERIFY(!gone);
        QPointer<frmDisplay> display = d;
        QVERIFY(display && display->isVisible());
        QTRY_COMPARE(QApplication::activeWindow(), d);
        m_kalvex->typeAndEnter(QStringLiteral("7"));
        QCOMPARE(callRegister(f).LastCalls[1], qint16(7));
        m_kalvex->pressKey(Qt::Key_Escape);
        QTRY_VERIFY(!display || !display->isVisible());
    }

    // Ctrl+K at the display on the desk's screen: the check is typed and
    // shown there, its window never on top of the players' card.
    void aCheckFromTheDisplayStaysThere()
    {
        ui(f)->cDemoButt[2]->click();
        for (int n : {1, 63, 15, 75})
            m_kalvex->call(n);
        ui(f)->mnuDisplay->trigger();
        frmDisplay *d = playersDisplay(f);
        QVERIFY(m_kalvex->waitForActive(d));
        m_kalvex->pressKey(Qt::Key_K, Qt::ControlModifier);
        QPointer<frmCheckCard> w = cardCheckWindow(f);
        QVERIFY(w);
        QVERIFY(!w->isVisible());
        CardView *onDisplay = d->findChild<CardView *>();
        QVERIFY(onDisplay && onDisplay->isVisible());
        QCOMPARE(QApplication::activeWindow(), d);
        m_kalvex->typeAndEnter(QStringLiteral("1"));
        QCOMPARE(onDisplay->shown().headline, QStringLiteral("BINGO on Four Corner"));
        QVERIFY(!w->isVisible());
        QCOMPARE(callRegister(f).BallCount, 4);
        // Enter again closes it, as in its window.
        m_kalvex->pressKey(Qt::Key_Return);
        QTRY_VERIFY(!w);
        QTRY_COMPARE(QApplication::activeWindow(), d);
        QVERIFY(d->isVisible());
    }

    // The page layout reckons a digit CardSheet::digitHeightPerSize of the
    // type size high; the cards' face keeps to it, flat digits and round.
    void theDigitsAreAsHighAsThePageReckons()
    {
        const double size = 1000;
        const QFontMetricsF metrics(CardPainter::font(size));
        for (const char *digits : {"1", "4", "7", "0123456789"}) {
            const double high = metrics.tightBoundingRect(QString::fromLatin1(digits)).height() / size;
            QVERIFY2(high >= CardSheet::digitHeightPerSize && high < CardSheet::digitHeightPerSize + 0.04,
                     qPrintable(QStringLiteral("%1: %2").arg(digits).arg(high)));
        }
    }

    // The verdict's words whole at every size the view takes: the check
    // window at its smallest and as it opens, and the players' display on
    // the screens halls use. The longest words are a card with nothing
    // called under ALL (24 numbers still needed) and the longest name of a
    // form won.
    void theVerdictIsWholeAndReadable_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("won");
        const QList<QPair<const char *, QSize>> sizes {
            {"check window at its smallest", QSize(200, 260)},
            {"check window", QSize(540, 650)},
            {"display 1920 x 1080", QSize(1920, 1080)},
            {"display 1024 x 768", QSize(1024, 768)},
            {"display 800 x 600", QSize(800, 600)},
            {"display 1366 x 768", QSize(1366, 768)},
            {"display in portrait", QSize(1080, 1920)},
        };
        for (const auto &[name, size] : sizes) {
            QTest::addRow("%s, still needed", name) << size << false;
            QTest::addRow("%s, won", name) << size << true;
        }
    }
    void theVerdictIsWholeAndReadable()
    {
        QFETCH(QSize, size);
        QFETCH(bool, won);
        if (won) {
            ui(f)->cDemoButt[5]->click();
            for (int n : {1, 17, 2, 21, 55, 68, 58, 75})
                m_kalvex->call(n);
        } else {
            ui(f)->cDemoButt[21]->click();
        }
        frmCheckCard *w = check(QStringLiteral("1"), QStringLiteral("1"));
        const CheckPicture &shown = ui(w)->view->shown();
        QCOMPARE(shown.headline,
                 won ? QStringLiteral("BINGO on Dbl Stamp, top left and bottom right") : QStringLiteral("Not yet"));
        QCOMPARE(int(shown.detail.count(QLatin1Char(','))), won ? 1 : 23);
        CardView view(nullptr);
        view.showCheck(shown);
        const CardView::Layout placed = view.layout(size);
        const QRectF all(QPointF(0, 0), size);
        QVERIFY(all.contains(placed.card));
        const QList<QPair<QString, QPair<QRectF, VerdictText::Fit>>> texts {
            {shown.headline, {placed.headline, placed.headlineFit}},
            {shown.detail, {placed.detail, placed.detailFit}},
        };
        for (const auto &[text, where] : texts) {
            const auto &[box, fit] = where;
            const QFontMetricsF metrics(fit.font);
            QVERIFY2(metrics.capHeight() >= VerdictText::readableCapHeight - 0.01,
                     qPrintable(QString::number(metrics.capHeight())));
            // Every word shows, in order, on lines within the box.
            QCOMPARE(fit.lines.join(QLatin1Char(' ')), text);
            for (const QString &line : fit.lines)
                QVERIFY2(metrics.horizontalAdvance(line) <= box.width(), qPrintable(line));
            QVERIFY(all.contains(box));
            QVERIFY2(fit.height() <= box.height() + 0.01,
                     qPrintable(QStringLiteral("%1 > %2").arg(fit.height()).arg(box.height())));
            QVERIFY(!box.intersects(placed.card) || box.bottom() <= placed.card.top()
                    || box.top() >= placed.card.bottom() - 0.01 || box.left() >= placed.card.right() - 0.01);
        }
        // On a wide display the card takes its height: at 1080 lines its
        // digits stand as high as the board's, about 55 pixels.
        if (size == QSize(1920, 1080))
            QVERIFY2(CardSheet::digitHeight(placed.card.width() / 5) >= 52,
                     qPrintable(QString::number(CardSheet::digitHeight(placed.card.width() / 5))));
    }

    // The picture itself, painted offscreen: red daubs on the called
    // numbers and the free centre, blue frames on the pattern's cells, and
    // black on white elsewhere.
    void theCardIsPaintedWithItsMarks()
    {
        const CardNumbers::Card card = CardNumbers::generate(1, 1);
        CardCheck::Marks marks;
        // Cell 1 is both daubed and outlined, 13 just daubed and 5 just outlined, so each mark is
        // seen alone and together with the other.
        marks.daubed[13] = marks.daubed[1] = true;
        marks.outlined[1] = marks.outlined[5] = true;
        const double cell = 100;
        // The sheet's aspect is width over height, so at five cells of 100 pixels across, the
        // cells come out square below the heading.
        QImage image(int(5 * cell), int(5 * cell / CardSheet::aspect), QImage::Format_RGB32);
        // Grey can't be taken for paper: the white found near the corner at the end must have been
        // painted.
        image.fill(Qt::gray);
        {
            // The braces end the painter before the image is read.
            QPainter painter(&image);
            CardPainter::paint(painter, QRectF(0, 0, image.width(), image.height()), card, &marks);
        }
        const auto at = [&](int k, double dx, double dy) {
            // The centre of cell k, below the heading. For k = 13 the column and row are both 2,
            // so x is 250 and y is 100 * (headingRows + 2.5). The offsets are parts of a cell:
            // -0.36 is 36 pixels to the left.
            const QPointF centre(cell * ((k - 1) % 5 + 0.5), cell * (CardSheet::headingRows + (k - 1) / 5 + 0.5));
            return QColor(image.pixel((centre + QPointF(dx, dy) * cell).toPoint()));
        };
        // Ranges instead of exact colours, so the shade of a mark may change a little without
        // failing the test.
        const auto red = [](const QColor &c) { return c.red() > 150 && c.green() < 60 && c.blue() < 60; };
        const auto blue = [](const QColor &c) { return c.blue() > 150 && c.red() < 60; };
        QVERIFY(red(at(1, -0.36, 0)));
        QVERIFY(red(at(13, -0.36, 0)));
        QCOMPARE(at(2, -0.36, 0), QColor(Qt::white));
        // In cell 1, 0.36 of a cell from the centre is red and 0.40 is blue, so the frame has to
        // lie around the daub and not under it.
        QVERIFY(blue(at(1, -0.40, 0)));
        QVERIFY(blue(at(5, 0, 0.40)));
        QCOMPARE(at(7, -0.40, 0), QColor(Qt::white));
        QCOMPARE(QColor(image.pixel(2, 2)), QColor(Qt::white));
    }
};

// Makes a main() that creates the application and runs the private slots as tests; a slot ending
// in _data supplies the rows for the one it is named after.
QTEST_MAIN(TestCards)
#include "tst_cards.moc"
