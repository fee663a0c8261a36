// SPDX-License-Identifier: GPL-3.0-or-later
#include "announce/frmBingo.h"
#include "bingoTicks.h"
#include "desktopScreen.h"
#include "kalvexTest.h"
#include "shell/mainwindow/frmMain.h"
#include "shell/widgets/colors.h"
#include "shell/widgets/richTextView.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QTimer>

// The Bingo button and the announcement window, driven by clicks and keys
// as the caller gives them; the flash ticks are run one by one.
class TestAnnounce : public KalvexTest
{
    Q_OBJECT

    frmBingo *announce()
    {
        QTest::mouseClick(ui(f)->cBingo, Qt::LeftButton);
        frmBingo *b = bingoWindow(f);
        // It takes the keyboard: Escape closes it. (On Wayland it lies
        // inside the main window, which is then the active one.)
        if (b && !KalvexFixture::waitForActive(b->window()))
            qWarning("the announcement did not become active");
        return b;
    }
    // The format of the word's characters, which are all alike.
    QTextCharFormat wordFormat(frmBingo *b)
    {
        QTextDocument *doc = ui(b)->RTB1->document();
        QTextCursor c(doc);
        c.setPosition(2);
        const QTextCharFormat first = c.charFormat();
        for (int p = 3; p <= 6; ++p) {
            c.setPosition(p);
            if (c.charFormat().fontPointSize() != first.fontPointSize()
                || c.charFormat().foreground() != first.foreground())
                qWarning("the word's letters differ at %d", p);
        }
        return first;
    }
    void verifyWordFits(frmBingo *b)
    {
        const QTextBlock word = ui(b)->RTB1->document()->lastBlock();
        QCOMPARE(word.text(), QStringLiteral("BINGO"));
        QCOMPARE(word.layout()->lineCount(), 1);
        QVERIFY2(ui(b)->RTB1->document()->size().height() <= ui(b)->RTB1->viewport()->height(),
                 qPrintable(QStringLiteral("the text is %1 high in a view of %2")
                                .arg(ui(b)->RTB1->document()->size().height())
                                .arg(ui(b)->RTB1->viewport()->height())));
    }

    void verifyCovers(frmBingo *b)
    {
        // A Wayland compositor places every window itself and tells no
        // client where: there the announcement lies inside the main window,
        // over all of it, in front of its controls and menu bar.
        if (onWayland()) {
            QVERIFY(!b->isWindow());
            QCOMPARE(b->geometry(), f->rect());
            QCOMPARE(f->children().last(), b);
        } else {
            QVERIFY(b->isWindow());
            QVERIFY(b->windowFlags() & Qt::FramelessWindowHint);
            QCOMPARE(b->windowFlags() & Qt::WindowType_Mask, Qt::Tool);
            QCOMPARE(b->frameGeometry(), f->frameGeometry());
        }
        QCOMPARE(ui(b)->RTB1->geometry(), QRect(QPoint(0, 0), b->size()));
    }

private slots:
    void coversTheMainWindowWhereverItIs()
    {
        f->move(130, 70);
        f->resize(1150, 700);
        QTRY_COMPARE(f->size(), QSize(1150, 700));
        frmBingo *b = announce();
        QVERIFY(b);
        QCOMPARE(b->windowModality(), Qt::NonModal);
        KALVEX_CHECK(verifyCovers(b));

        // The same window again, laid over the main window where it is now.
        QTest::mouseClick(ui(b)->RTB1->viewport(), Qt::LeftButton);
        f->move(40, 20);
        f->resize(1300, 760);
        QTRY_COMPARE(f->size(), QSize(1300, 760));
        QCOMPARE(announce(), b);
        KALVEX_CHECK(verifyCovers(b));
    }

    void opensWithTheWordCyanAt250()
    {
        frmBingo *b = announce();
        QCOMPARE(ui(b)->RTB1->Text(), QStringLiteral("\r\nBINGO"));
        QCOMPARE(ui(b)->RTB1->Text().size(), 7);
        QCOMPARE(ui(b)->RTB1->BackColor(), Colors::ButtonFace);
        QCOMPARE(ui(b)->RTB1->SelStart(), 0);
        QCOMPARE(ui(b)->RTB1->SelLength(), 0);
        const QTextCharFormat word = wordFormat(b);
        QCOMPARE(word.fontPointSize(), 250.0);
        QCOMPARE(word.foreground().color(), Colors::toQColor(0xFFFF00));
        QVERIFY(word.font().bold());
        QCOMPARE(ui(b)->RTB1->document()->lastBlock().blockFormat().alignment(), Qt::AlignHCenter);
        QVERIFY(ui(b)->Timer1->isActive());
        QCOMPARE(ui(b)->Timer1->interval(), 500);
        KALVEX_CHECK(verifyWordFits(b));
    }

    void flashesThroughTwoAnnouncements_data() { addBingoTickRows(); }
    void flashesThroughTwoAnnouncements()
    {
        QFETCH(int, row);
        const BingoTick &want = bingoTicks[size_t(row)];
        frmBingo *b = nullptr;
        for (int a = 1; a <= want.announcement; ++a) {
            b = announce();
            QCOMPARE(ui(b)->Timer1->interval(), 500);
            for (int t = 0; t < ticksOfAnnouncement(want, a); ++t)
                b->Timer1_Timer();
            if (a < want.announcement)
                QTest::mouseClick(ui(b)->RTB1->viewport(), Qt::LeftButton);
        }
        QCOMPARE(bingoWindow(f), b);
        const QTextCharFormat word = wordFormat(b);
        QCOMPARE(word.fontPointSize(), want.points);
        QCOMPARE(word.foreground().color(), Colors::toQColor(want.color));
        QCOMPARE(bingoFlash(f).FlashOn, want.flashOn);
        QCOMPARE(bingoFlash(f).FlashStep, want.flashStep);
        QCOMPARE(ui(b)->RTB1->document()->lastBlock().blockFormat().alignment(), Qt::AlignHCenter);
        KALVEX_CHECK(verifyWordFits(b));
        if (want.tick > 0) {
            QCOMPARE(ui(b)->Timer1->interval(), 250);
            // The line break above the word (the format the word's paragraph
            // starts from) and the empty line it ends, at 100 points.
            QCOMPARE(ui(b)->RTB1->document()->lastBlock().charFormat().fontPointSize(), 100.0);
            QCOMPARE(ui(b)->RTB1->document()->firstBlock().charFormat().fontPointSize(), 100.0);
            QVERIFY(ui(b)
                        ->RTB1->document()
                        ->documentLayout()
                        ->blockBoundingRect(ui(b)->RTB1->document()->firstBlock())
                        .height()
                    > 100);
            QCOMPARE(QApplication::focusWidget(), ui(b)->Text1);
        }
    }

    // Each letter is outlined in black, so the white and yellow phases
    // read on the window's light grey as the dark ones do.
    void everyPhaseReadsOnTheLightGround()
    {
        frmBingo *b = announce();
        for (int tick = 0; tick < 12; ++tick) {
            b->Timer1_Timer();
            const QImage picture = ui(b)->RTB1->viewport()->grab().toImage();
            int dark = 0;
            for (int y = 0; y < picture.height(); y += 2) {
                for (int x = 0; x < picture.width(); x += 2)
                    dark += qGray(picture.pixel(x, y)) < 60 ? 1 : 0;
            }
            QVERIFY2(dark > 50,
                     qPrintable(QStringLiteral("tick %1 (%2): %3 dark pixels")
                                    .arg(tick)
                                    .arg(wordFormat(b).foreground().color().name())
                                    .arg(dark)));
            QCOMPARE(wordFormat(b).textOutline().color(), QColor(Qt::black));
        }
    }

    void theTimerDrivesTheFlashes()
    {
        frmBingo *b = announce();
        QCOMPARE(wordFormat(b).foreground().color(), Colors::toQColor(0xFFFF00));
        // Coarse bounds only: the first tick comes after 500 ms, then every 250 ms.
        QTRY_COMPARE_WITH_TIMEOUT(wordFormat(b).foreground().color(), Colors::toQColor(0xFFFFFF), 5000);
        QTRY_COMPARE_WITH_TIMEOUT(wordFormat(b).foreground().color(), Colors::toQColor(0xFF0000), 5000);
        QCOMPARE(ui(b)->Timer1->interval(), 250);
    }

    void bingoButtonRunsThePauseAction_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("label");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<bool>("drawing");
        // Where the keyboard goes once the announcement is closed.
        QTest::addColumn<QString>("focus");
        QTest::newRow("running pauses") << "running"
                                        << "Play"
                                        << "Paused" << true << false << "Text1";
        QTest::newRow("paused resumes") << "paused"
                                        << "Pause"
                                        << "Paused" << true << true << "cPause";
        QTest::newRow("switched off is left alone") << "off"
                                                    << "&Pause"
                                                    << "" << false << false << "Text1";
    }
    void bingoButtonRunsThePauseAction()
    {
        QFETCH(QString, before);
        QFETCH(QString, caption);
        QFETCH(QString, label);
        QFETCH(bool, enabled);
        QFETCH(bool, drawing);
        QFETCH(QString, focus);
        if (before != QStringLiteral("off")) {
            QTest::mouseClick(ui(f)->chkAutoCall, Qt::LeftButton);
            Timer2_Timer(f);
            if (before == QStringLiteral("paused"))
                QTest::mouseClick(ui(f)->cPause, Qt::LeftButton);
        }
        frmBingo *b = announce();
        QVERIFY(b->isVisible());
        QCOMPARE(ui(f)->cPause->text(), caption);
        QCOMPARE(ui(f)->lblAutoCall->text(), label);
        QCOMPARE(ui(f)->cPause->isEnabled(), enabled);
        QCOMPARE(ui(f)->Timer2->isActive(), drawing);

        // Closing changes nothing in the main window.
        QTest::mouseClick(ui(b)->RTB1->viewport(), Qt::LeftButton);
        QVERIFY(!b->isVisible());
        QCOMPARE(ui(f)->cPause->text(), caption);
        QCOMPARE(ui(f)->Timer2->isActive(), drawing);
        QTRY_COMPARE(QApplication::activeWindow(), f);
        QVERIFY(QApplication::focusWidget());
        QCOMPARE(QApplication::focusWidget()->objectName(), focus);
    }

    // Whoever mirrors the word hears of each change as it is shown, and of
    // the window's hiding.
    void tellsOfEachChangeOfTheWord()
    {
        QTest::mouseClick(ui(f)->cBingo, Qt::LeftButton);
        frmBingo *b = bingoWindow(f);
        QSignalSpy changed(b, &frmBingo::wordChanged);
        QSignalSpy hidden(b, &frmBingo::hidden);
        for (int tick = 0; tick < 4; ++tick) {
            b->Timer1_Timer();
            QCOMPARE(changed.count(), tick + 1);
            QCOMPARE(changed.last().at(0).toDouble(), wordFormat(b).fontPointSize());
            QCOMPARE(changed.last().at(1).value<QColor>(), wordFormat(b).foreground().color());
        }
        QCOMPARE(hidden.count(), 0);
        QTest::mouseClick(ui(b)->RTB1->viewport(), Qt::LeftButton);
        QCOMPARE(hidden.count(), 1);
        // The next announcement opens with the word's first form.
        QTest::mouseClick(ui(f)->cBingo, Qt::LeftButton);
        QCOMPARE(changed.last().at(1).value<QColor>(), Colors::toQColor(BingoFlash::openingColor));
        b->close();
        QCOMPARE(hidden.count(), 2);
    }

    void aClickOnTheWordClosesIt()
    {
        frmBingo *b = announce();
        b->Timer1_Timer();
        QTest::mouseClick(ui(b)->RTB1->viewport(), Qt::LeftButton, {}, ui(b)->RTB1->viewport()->rect().center());
        QVERIFY(!b->isVisible());
        QVERIFY(!ui(b)->Timer1->isActive());
        QCOMPARE(bingoWindow(f), b);
        // The keyboard is back in the main window, in the entry box: the
        // next number typed is called.
        QTRY_COMPARE(QApplication::activeWindow(), f);
        QCOMPARE(QApplication::focusWidget(), ui(f)->Text1);
        KalvexFixture::type(QStringLiteral("12"));
        KalvexFixture::pressKey(Qt::Key_Return);
        QCOMPARE(callRegister(f).Called[12], qint16(1));
    }

    void escapeClosesIt()
    {
        frmBingo *b = announce();
        KalvexFixture::pressKey(Qt::Key_Escape);
        QVERIFY(!b->isVisible());
        QVERIFY(!ui(b)->Timer1->isActive());

        // Also once a tick has moved the focus to the small box.
        b = announce();
        b->Timer1_Timer();
        QCOMPARE(QApplication::focusWidget(), ui(b)->Text1);
        KalvexFixture::pressKey(Qt::Key_Escape);
        QVERIFY(!b->isVisible());
    }

    // Neither the announcement nor the main window's views keep an undo
    // history of what they are written: it would grow at every flash.
    void noViewKeepsUndoHistory()
    {
        for (int i = 0; i < 3; ++i) {
            cButt_Click(f, qint16(i + 1));
            frmBingo *b = announce();
            for (int tick = 0; tick < 12; ++tick)
                b->Timer1_Timer();
            QTest::mouseClick(ui(b)->RTB1->viewport(), Qt::LeftButton);
        }
        // The announcement is the main window's child: its view is found too.
        const QList<RichTextView *> views = f->findChildren<RichTextView *>();
        QCOMPARE(views.size(), 6);
        QVERIFY(views.contains(ui(bingoWindow(f))->RTB1));
        for (RichTextView *view : views) {
            QVERIFY2(!view->document()->isUndoRedoEnabled(), qPrintable(view->objectName()));
            QCOMPARE(view->document()->availableUndoSteps(), 0);
        }
    }

    void otherKeysLeaveItShown()
    {
        frmBingo *b = announce();
        KalvexFixture::type(QStringLiteral("r12"));
        KalvexFixture::pressKey(Qt::Key_Return);
        QVERIFY(b->isVisible());
        QCOMPARE(callRegister(f).BallCount, qint16(0));
    }
};

KALVEX_DESKTOP_TEST_MAIN(TestAnnounce)
#include "tst_announce.moc"
