// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktopScreen.h"
#include "display/frmDisplay.h"
#include "patternTest.h"
#include "shell/errors/messageBox.h"
#include "shell/mainwindow/frmMain.h"
#include "shell/widgets/colors.h"
#include "shell/widgets/richTextView.h"
#include "testHooks.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QSet>
#include <QTest>
#include <QTimer>

// The shading of the winning patterns during a game: a pattern takes the
// numbers of its unused columns out of the draw and greys them on the
// players' boards, and gives them back when it goes; the genuine calls, their
// dark buttons, their red and the count are never touched by it.
class TestShading : public PatternTest
{
    Q_OBJECT

    // The colour a number shows on both players' boards.
    static QColor expectedColour(bool called, bool shaded)
    {
        if (called)
            return QColor(Qt::red);
        return shaded ? Colors::toQColor(Colors::NotInPlay) : QColor(Qt::black);
    }
    // Flags, buttons, both boards and the count after `calls` with the
    // columns `letters` shaded.
    void verifyMarks(const QList<int> &calls, const QString &letters)
    {
        // Both lists are compared in order, so `calls` must be ascending and `letters` in the
        // order of the columns, "ING" and not "GNI".
        QCOMPARE(calledNumbers(), calls);
        QCOMPARE(shadedLetters(), letters); // the buttons too
        const frmDisplay *d = playersDisplay(f);
        // A failed check returns from this helper alone, here before the missing display is used.
        // The calling test has to notice the failure itself.
        QVERIFY(d);
        for (int n = 1; n <= 75; ++n) {
            const QColor colour = expectedColour(calls.contains(n), numbersOf(letters).contains(n));
            QCOMPARE(m_kalvex->boardColor(n), colour);
            QCOMPARE(Colors::toQColor(ui(d)->m_state.numbers[size_t(n)]), colour);
        }
        // Shaded numbers do not count as balls. This holds as long as nothing was un-called, since
        // un-calling a number clears its flag but leaves the count.
        QCOMPARE(callRegister(f).BallCount, qint16(calls.size()));
        QCOMPARE(ui(f)->lblCallCnt->text(), QStringLiteral("Balls Called: %1").arg(calls.size()));
    }

private slots:
    void shadingFollowsTheMenuItem_data()
    {
        QTest::addColumn<int>("pattern");
        QTest::addColumn<bool>("checked");
        QTest::addColumn<QString>("letters");
        for (const PatternPicture &p : patternPictures()) {
            QTest::addRow("%s, checked", p.caption) << p.index << true << QString::fromLatin1(p.shadedLetters);
            QTest::addRow("%s, unchecked", p.caption) << p.index << false << QString();
        }
    }
    void shadingFollowsTheMenuItem()
    {
        QFETCH(int, pattern);
        QFETCH(bool, checked);
        QFETCH(QString, letters);
        // The menu item has to be set before the choice, because a change to it does nothing to
        // the shading until the next choice or Clear Board.
        setShading(checked);
        choose(pattern);
        QCOMPARE(shadedLetters(), letters);
        // Shading is not a call: the flags, the count and the history are
        // left as they were, and the players' board greys the shaded
        // numbers at once, never showing them red.
        QVERIFY(calledNumbers().isEmpty());
        QCOMPARE(callRegister(f).BallCount, qint16(0));
        QCOMPARE(ui(f)->lblCallCnt->text(), QStringLiteral("Balls Called: 0"));
        QCOMPARE(callRegister(f).LastCalls, (std::array<qint16, 6> {}));
        QVERIFY(m_kalvex->redNumbers().isEmpty());
        // The grey numbers must be exactly those of the shaded columns: "ING" stands for 16 to 60,
        // 45 numbers.
        QCOMPARE(greyNumbers(), numbersOf(letters));
        QVERIFY(focusInEntry());
    }

    void togglingShadingWaitsForTheNextChoiceOrClear()
    {
        // This relies on the menu item being checked at the start; setShading() is not called
        // until the shading is already there.
        choose(2);
        QCOMPARE(shadedLetters(), QStringLiteral("ING"));
        setShading(false);
        QCOMPARE(shadedLetters(), QStringLiteral("ING"));
        // With the item unchecked, a new choice still takes off the old pattern's shading and
        // merely adds none of its own.
        choose(4); // "Stamp"
        QCOMPARE(shadedLetters(), QString());
        setShading(true);
        QCOMPARE(shadedLetters(), QString());
        // Clear Board keeps the selected pattern and applies it again by the menu item as it now
        // stands, so the N of "Stamp" appears although the pattern was chosen while the item was
        // off.
        clearBoard();
        QCOMPARE(patternSelection(f).DemoPattern, qint16(4));
        QCOMPARE(shadedLetters(), QStringLiteral("N"));
        QVERIFY(m_kalvex->redNumbers().isEmpty());
        QCOMPARE(greyNumbers(), numbersOf(QStringLiteral("N")));
        // The question that Clear Board asks is recorded with the other message boxes; it is
        // dropped here so that it cannot count in a later test.
        TestHooks::clearShownMessageBoxes();
    }

    void aShadedNumberAsksToBeUnCalled_data()
    {
        QTest::addColumn<bool>("typed");
        QTest::addColumn<bool>("calledFirst");
        QTest::newRow("shaded, clicked") << false << false;
        QTest::newRow("shaded, typed") << true << false;
        QTest::newRow("called, then shaded, clicked") << false << true;
    }
    void aShadedNumberAsksToBeUnCalled()
    {
        QFETCH(bool, typed);
        QFETCH(bool, calledFirst);
        // The same number serves twice: as the Called flag expected of 30 and as the ball count,
        // both 1 if it was called and 0 if not.
        const qint16 count = calledFirst ? 1 : 0;
        if (calledFirst)
            clickElement(ui(f)->cButt[30]);
        choose(2);
        const auto press = [this, typed] {
            if (typed)
                KalvexFixture::typeAndEnter(QStringLiteral("I30"));
            else
                clickElement(ui(f)->cButt[30]);
        };
        TestHooks::clearShownMessageBoxes();
        // The answer is set up before the press, since the question is asked and answered within
        // it.
        KalvexFixture::answerNext(QMessageBox::No);
        press();
        QCOMPARE(TestHooks::shownMessageBoxes().size(), 1);
        QCOMPARE(TestHooks::shownMessageBoxes().first().text, QStringLiteral("Clearing button,\r\nAre you sure?"));
        QCOMPARE(callRegister(f).Shaded[30], qint16(1));
        QCOMPARE(callRegister(f).Called[30], count);
        // A call stays dark in a column out of play; a number shaded alone
        // is the boards' light grey.
        QCOMPARE(ui(f)->cButt[30].BackColor(), calledFirst ? Colors::ButtonShadow : Colors::NotInPlay);

        // Yes takes off every mark the button shows: the number is back in
        // the draw, black on the board; the count stays.
        KalvexFixture::answerNext(QMessageBox::Yes);
        press();
        QCOMPARE(callRegister(f).Shaded[30], qint16(0));
        QCOMPARE(callRegister(f).Called[30], qint16(0));
        QCOMPARE(ui(f)->cButt[30].BackColor(), Colors::ButtonFace);
        QCOMPARE(m_kalvex->boardColor(30), QColor(Qt::black));
        // 31 is shaded by the same pattern and keeps its mark: un-calling frees one number, not
        // the whole shading.
        QCOMPARE(callRegister(f).Shaded[31], qint16(1));
        // From here the flags and the count can differ: a number called first is no longer marked
        // as called, yet still counts as one ball.
        QCOMPARE(callRegister(f).BallCount, count);
        QVERIFY(focusInEntry());
        TestHooks::clearShownMessageBoxes();
    }

    void fourCornerShadedLeavesOnlyBAndOToDraw()
    {
        choose(2);
        // Columns B and O hold 15 numbers each, so exactly 30 draws are possible. Odd draws use
        // the key and even ones the button, which must both keep to the shading.
        for (int draw = 1; draw <= 30; ++draw) {
            if (draw % 2)
                KalvexFixture::pressKey('R');
            else
                QTest::mouseClick(ui(f)->cRandNum, Qt::LeftButton);
            // LastCalls[1] is the newest call.
            const int n = callRegister(f).LastCalls[1];
            QVERIFY2(letterOf(n) == QLatin1Char('B') || letterOf(n) == QLatin1Char('O'),
                     qPrintable(QString::number(n)));
            QCOMPARE(callRegister(f).BallCount, qint16(draw));
            QVERIFY(focusInEntry());
        }
        // Thirty draws that end with all thirty numbers called also prove that none came twice.
        QCOMPARE(calledNumbers(), numbersOf(QStringLiteral("BO")));

        TestHooks::clearShownMessageBoxes();
        KalvexFixture::answerNext(QMessageBox::Ok);
        // The 45 shaded numbers are still uncalled, but they are not in the draw, so the board
        // counts as full and the count stays at 30.
        KalvexFixture::pressKey('R');
        QCOMPARE(TestHooks::shownMessageBoxes().size(), 1);
        QCOMPARE(TestHooks::shownMessageBoxes().first().text, QStringLiteral("Full Board...."));
        QCOMPARE(callRegister(f).BallCount, qint16(30));
        TestHooks::clearShownMessageBoxes();
    }

    void clearBoardAppliesTheSelectionAfresh_data()
    {
        QTest::addColumn<int>("pattern");
        QTest::addColumn<bool>("checked");
        QTest::newRow("Four Corner, shaded") << 2 << true;
        QTest::newRow("Four Corner, unshaded") << 2 << false;
        QTest::newRow("Kite, shaded") << 14 << true;
        QTest::newRow("Kite, unshaded") << 14 << false;
        QTest::newRow("X, shaded") << 20 << true;
    }
    void clearBoardAppliesTheSelectionAfresh()
    {
        QFETCH(int, pattern);
        QFETCH(bool, checked);
        const PatternPicture &expected = pictureOf(pattern);
        setShading(checked);
        choose(pattern);
        // Two ticks take "Kite" beyond its first frame. Without them, the white card and step 1
        // after Clear Board would not show that the animation really began again.
        Timer1_Timer(f);
        Timer1_Timer(f);
        // 1 and 70 lie in columns B and O, which none of these patterns shades, so each click is a
        // plain call and no question comes up.
        for (int n : {1, 70})
            clickElement(ui(f)->cButt[size_t(n)]);

        clearBoard();
        const QString letters = checked ? QString::fromLatin1(expected.shadedLetters) : QString();
        QCOMPARE(patternSelection(f).DemoPattern, qint16(pattern));
        QCOMPARE(shadedLetters(), letters);
        QVERIFY(calledNumbers().isEmpty());
        QVERIFY(m_kalvex->redNumbers().isEmpty());
        QCOMPARE(greyNumbers(), numbersOf(letters));
        QCOMPARE(ui(f)->lblCallCnt->text(), QStringLiteral("Balls Called: 0"));
        QCOMPARE(callRegister(f).BallCount, qint16(0));
        QVERIFY(focusInEntry());
        if (expected.animated()) {
            QCOMPARE(card(), whiteCard());
            QVERIFY(ui(f)->Timer1->isActive());
            QCOMPARE(ui(f)->Timer1->interval(), 100);
            QCOMPARE(patternSelection(f).DemoStep, qint16(1));
            // An animated card stays white until a tick comes. This one brings up frame 1, so that
            // the check below serves both kinds of pattern.
            Timer1_Timer(f);
        } else {
            QVERIFY(!ui(f)->Timer1->isActive());
        }
        QCOMPARE(card(), cardPicture(expected.pictures.front()));
        TestHooks::clearShownMessageBoxes();
    }

    void aPatternChangeKeepsTheCalls_data()
    {
        QTest::addColumn<QList<int>>("calls");
        QTest::addColumn<int>("pattern");
        // Then: another pattern, the same one again (which turns it off), 0
        // for nothing more, or -1 for Clear Board.
        QTest::addColumn<int>("then");
        QTest::addColumn<QString>("shaded");
        const QList<int> none;
        // 5, 20, 33 and 70 are in B, I, N and O. Under "ING" 20 and 33 are both called and shaded;
        // changing to "BO" frees them and covers 5 and 70 instead.
        const QList<int> mixed {5, 20, 33, 70}; // in and out of every shading below
        QTest::newRow("no calls, Four Corner") << none << 2 << 0 << "ING";
        QTest::newRow("calls, Four Corner") << mixed << 2 << 0 << "ING";
        QTest::newRow("calls, Inside Cor") << mixed << 3 << 0 << "BNO";
        QTest::newRow("calls, Kite (animated)") << mixed << 14 << 0 << "N";
        QTest::newRow("calls, Plus Sign (no shading)") << mixed << 13 << 0 << "";
        QTest::newRow("calls, Four Corner, then Inside Box") << mixed << 2 << 9 << "BO";
        QTest::newRow("calls, Four Corner, then Out Diamond") << mixed << 2 << 11 << "IG";
        QTest::newRow("calls, Four Corner, then X") << mixed << 2 << 20 << "";
        QTest::newRow("calls, Stamp, then Clover Leaf") << mixed << 4 << 12 << "N";
        QTest::newRow("calls, Four Corner, then off") << mixed << 2 << 2 << "";
        QTest::newRow("calls, Four Corner, then Clear Board") << mixed << 2 << -1 << "ING";
        QTest::newRow("calls, Kite, then Clear Board") << mixed << 14 << -1 << "N";
        // All of column B is called and then shaded too. The next draw has to come from I, N or G.
        QTest::newRow("a full column called, In Diamond")
            << QList<int> {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15} << 10 << 0 << "BO";
    }
    void aPatternChangeKeepsTheCalls()
    {
        QFETCH(QList<int>, calls);
        QFETCH(int, pattern);
        QFETCH(int, then);
        QFETCH(QString, shaded);
        // verifyMarks() reads the second board from the players' display and fails if there is
        // none.
        ui(f)->mnuDisplay->trigger();
        // The calls come before the pattern, since pressing a number that is already shaded asks a
        // question where a call is meant.
        for (int n : calls)
            m_kalvex->call(n);
        choose(pattern);
        if (then > 0)
            choose(then);
        else if (then < 0)
            clearBoard();
        // Clear Board alone drops the calls; a second pattern, or turning the first one off, must
        // leave them as they were.
        const QList<int> kept = then < 0 ? QList<int> {} : calls;
        KALVEX_CHECK(verifyMarks(kept, shaded));

        // The next call takes a number neither called nor shaded, and the
        // board keeps every mark through its recolouring.
        KalvexFixture::pressKey('R');
        const int drawn = callRegister(f).LastCalls[1];
        QVERIFY2(!kept.contains(drawn) && !numbersOf(shaded).contains(drawn), qPrintable(QString::number(drawn)));
        QList<int> after = kept;
        // The new number goes in at its sorted place because verifyMarks() compares the lists in
        // order: 12 turns 5, 20, 33, 70 into 5, 12, 20, 33, 70.
        after.insert(std::lower_bound(after.begin(), after.end(), drawn), drawn);
        KALVEX_CHECK(verifyMarks(after, shaded));
        TestHooks::clearShownMessageBoxes();
    }

    void aThousandDrawsNeverRepeatACallNorTakeAShadedNumber()
    {
        // Games of random draws with the pattern changed every few draws,
        // so the shading comes and goes under the calls.
        const int patterns[] = {2, 3, 9, 11, 12, 4, 14, 10, 13};
        // Draws are counted across games. Both loops test the total, so the last game stops midway
        // once 1000 is reached.
        int draws = 0;
        for (int game = 0; draws < 1000; ++game) {
            // Clear Board drops the calls but not the pattern, so a later game starts under the
            // shading the one before ended with.
            clearBoard();
            QSet<int> called;
            for (int step = 0; draws < 1000; ++step) {
                // The pattern changes at steps 2, 8, 14 and so on, starting one place further
                // along the list in each game. Should the choice be the pattern still selected
                // from the game before, it turns that off; the checks still hold, as they go by
                // the flags and not by the pattern's number.
                if (step % 6 == 2)
                    choose(patterns[size_t(game + step / 6) % std::size(patterns)]);
                // The flags are copied before the draw, so the number is judged by the shading
                // that was in force when it was drawn.
                const auto shadedNow = callRegister(f).Shaded;
                int left = 0;
                for (int n = 1; n <= 75; ++n)
                    left += !called.contains(n) && shadedNow[size_t(n)] == 0;
                // With nothing left, a further key press would bring up the full board message and
                // draw no number. This can come well before 75 calls: under "Four Corner" it is
                // enough that B and O are used up.
                if (left == 0)
                    break;
                KalvexFixture::pressKey('R');
                const int n = callRegister(f).LastCalls[1];
                QVERIFY2(!called.contains(n), qPrintable(QStringLiteral("%1 drawn twice").arg(n)));
                QVERIFY2(shadedNow[size_t(n)] == 0, qPrintable(QStringLiteral("shaded %1 drawn").arg(n)));
                called.insert(n);
                // The test's own set is the measure here. A repeated number would not make it
                // grow, so the count would run ahead of it.
                QCOMPARE(callRegister(f).BallCount, qint16(called.size()));
                QCOMPARE(callRegister(f).Called[size_t(n)], qint16(1));
                ++draws;
            }
        }
        TestHooks::clearShownMessageBoxes();
    }
};

KALVEX_DESKTOP_TEST_MAIN(TestShading)
#include "tst_shading.moc"
