// SPDX-License-Identifier: GPL-3.0-or-later
#include "kalvexTest.h"
#include "recordingVoice.h"
#include "shell/errors/messageBox.h"
#include "shell/mainwindow/frmMain.h"
#include "shell/widgets/richTextView.h"
#include "testHooks.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>
#include <vector>

// The auto-draw countdown, its box and the Pause button. The tick handler
// is run by hand, one second per call; the box, the buttons and the keys
// are given as the caller gives them.
class TestAutoDraw : public KalvexTest
{
    Q_OBJECT

    void ticks(int n)
    {
        // Calls the handler directly, so n seconds of countdown pass without waiting. Timer2 is
        // not stepped by this: while it is active, a test that lets the event loop run for a full
        // second gets that tick on top.
        for (int i = 0; i < n; ++i)
            Timer2_Timer(f);
    }
    // The draws are random: a number clicked to call it is one they left.
    int firstUnmarked() const
    {
        // Starts at 1 because the balls are numbered from 1. The loop ends only at a zero entry,
        // so at least one number must still be uncalled when this is used.
        int n = 1;
        while (callRegister(f).Called[size_t(n)] != 0)
            ++n;
        return n;
    }
    // A click toggles, so a second call clears the box again. The focus moves that the tests check
    // follow from this click as well.
    void tickBox() { QTest::mouseClick(ui(f)->chkAutoCall, Qt::LeftButton); }
    // Gives an empty name when no widget has the focus, so a comparison then fails with a readable
    // message instead of following a null pointer.
    QString focusName()
    {
        QWidget *w = QApplication::focusWidget();
        return w ? w->objectName() : QString();
    }

    // One step of the caller, then what the window shows after it.
    struct Step
    {
        const char *name;
        // Takes the test object as an argument, so the lambdas capture nothing and the table can
        // be static and shared by all rows.
        std::function<void(TestAutoDraw &)> act;
        QString label;
        QString caption;
        // Stands for two things that must agree after each step: Pause is enabled, and the
        // auto-draw box is checked.
        bool enabled;
        bool timer;
        QString focus;
        // Balls called since the start, by draw or by hand, not those of this step alone.
        int calls;
        int left; // AutoCallLeft, or -1 where it means nothing
    };
    // The steps form one story, and each expectation depends on all the steps before it. A step
    // put in the middle shifts the counts and the focus of those after it.
    static const std::vector<Step> &steps()
    {
        // Ticking the box loads 2. A tick that finds more than 1 takes one off; the tick that
        // finds 1 draws and loads the seconds from the list: 2, 1, draw and 10. Pausing keeps the
        // value, and Play leaves "Paused" on the label until the next tick writes the count, so a
        // pause at 4 goes on with 3. Clearing the box drops the value, and the next tick of the
        // box starts from 2 again.
        static const std::vector<Step> table {
            {"as started", [](TestAutoDraw &) {}, "", "&Pause", false, false, "Text1", 0, -1},
            {"box ticked", [](TestAutoDraw &t) { t.tickBox(); }, "", "Pause", true, true, "cPause", 0, 2},
            {"one second", [](TestAutoDraw &t) { t.ticks(1); }, "Auto Call In : 1", "Pause", true, true, "cPause", 0,
             1},
            {"two seconds: drawn", [](TestAutoDraw &t) { t.ticks(1); }, "Auto Call In : 10", "Pause", true, true,
             "cPause", 1, 10},
            {"six more seconds", [](TestAutoDraw &t) { t.ticks(6); }, "Auto Call In : 4", "Pause", true, true, "cPause",
             1, 4},
            {"Pause clicked at 4", [](TestAutoDraw &t) { QTest::mouseClick(ui(t.f)->cPause, Qt::LeftButton); },
             "Paused", "Play", true, false, "cPause", 1, 4},
            {"Play clicked", [](TestAutoDraw &t) { QTest::mouseClick(ui(t.f)->cPause, Qt::LeftButton); }, "Paused",
             "Pause", true, true, "cPause", 1, 4},
            {"tick after Play", [](TestAutoDraw &t) { t.ticks(1); }, "Auto Call In : 3", "Pause", true, true, "cPause",
             1, 3},
            {"drawn 4 seconds after Play", [](TestAutoDraw &t) { t.ticks(3); }, "Auto Call In : 10", "Pause", true,
             true, "cPause", 2, 10},
            {"Space on the focused button pauses", [](TestAutoDraw &) { KalvexFixture::pressKey(Qt::Key_Space); },
             "Paused", "Play", true, false, "cPause", 2, 10},
            {"number clicked while paused", [](TestAutoDraw &t) { t.m_kalvex->call(t.firstUnmarked()); }, "Paused",
             "Play", true, false, "Text1", 3, 10},
            {"P in the entry box resumes", [](TestAutoDraw &) { KalvexFixture::type(QStringLiteral("p")); }, "Paused",
             "Pause", true, true, "Text1", 3, 10},
            {"tick", [](TestAutoDraw &t) { t.ticks(1); }, "Auto Call In : 9", "Pause", true, true, "Text1", 3, 9},
            {"P again pauses", [](TestAutoDraw &) { KalvexFixture::type(QStringLiteral("P")); }, "Paused", "Play", true,
             false, "Text1", 3, 9},
            {"box cleared while paused", [](TestAutoDraw &t) { t.tickBox(); }, "", "Play", false, false, "Text1", 3,
             -1},
            {"P with the box cleared", [](TestAutoDraw &) { KalvexFixture::type(QStringLiteral("p")); }, "", "Play",
             false, false, "Text1", 3, -1},
            {"box ticked again", [](TestAutoDraw &t) { t.tickBox(); }, "", "Pause", true, true, "cPause", 3, 2},
            {"counts from 2, not the paused value", [](TestAutoDraw &t) { t.ticks(1); }, "Auto Call In : 1", "Pause",
             true, true, "cPause", 3, 1},
            {"box cleared while running", [](TestAutoDraw &t) { t.tickBox(); }, "", "Play", false, false, "Text1", 3,
             -1},
        };
        return table;
    }

private slots:
    void countdown_data()
    {
        // A row carries only the index of its last step; countdown() looks up the rest in the same
        // table.
        QTest::addColumn<int>("upTo");
        for (size_t i = 0; i < steps().size(); ++i)
            QTest::newRow(steps()[i].name) << int(i);
    }
    void countdown()
    {
        QFETCH(int, upTo);
        // The tens in the table come from the list's opening choice, so that is checked before
        // anything is replayed.
        QCOMPARE(ui(f)->cboSec->currentText(), QStringLiteral("10"));
        // Replays the story from its first step, so a row can be run alone. Row 3, for example,
        // runs steps 0 to 3: start, box ticked, 2 to 1, first draw. It needs a window on which
        // nothing has been called yet.
        for (int i = 0; i <= upTo; ++i)
            steps()[size_t(i)].act(*this);
        const Step &want = steps()[size_t(upTo)];
        QCOMPARE(ui(f)->lblAutoCall->text(), want.label);
        QCOMPARE(ui(f)->cPause->text(), want.caption);
        QCOMPARE(ui(f)->cPause->isEnabled(), want.enabled);
        QCOMPARE(ui(f)->Timer2->isActive(), want.timer);
        QCOMPARE(ui(f)->chkAutoCall->isChecked(), want.enabled);
        QCOMPARE(focusName(), want.focus);
        QCOMPARE(int(callRegister(f).BallCount), want.calls);
        if (want.left >= 0)
            QCOMPARE(int(autoDraw(f).AutoCallLeft), want.left);
        // A P typed as a command must not stay behind as text, or it would become part of the next
        // entry.
        QCOMPARE(ui(f)->Text1->text(), QString());
        // The label sizes itself to the texts it is given.
        if (!want.label.isEmpty())
            QCOMPARE(ui(f)->lblAutoCall->size(), ui(f)->lblAutoCall->sizeHint());
    }

    void theListAppliesFromTheNextDraw()
    {
        tickBox();
        // 2 to 1, then the first draw, which loads 10 from the list.
        ticks(2);
        QCOMPARE(callRegister(f).BallCount, qint16(1));
        ui(f)->cboSec->setCurrentText(QStringLiteral("5"));
        // The 10 already loaded runs on although the list now says 5: nine ticks bring it to 1
        // with no new draw. Had the change applied at once, a second draw would have come within
        // them.
        ticks(9);
        QCOMPARE(ui(f)->lblAutoCall->text(), QStringLiteral("Auto Call In : 1"));
        QCOMPARE(callRegister(f).BallCount, qint16(1));
        ticks(1);
        QCOMPARE(callRegister(f).BallCount, qint16(2));
        QCOMPARE(ui(f)->lblAutoCall->text(), QStringLiteral("Auto Call In : 5"));
        // From 5, four ticks lead to 1 and the fifth draws.
        ticks(5);
        QCOMPARE(callRegister(f).BallCount, qint16(3));
    }

    // A slow voice holds the next draw at 1 until both sayings of the last
    // automatic call have ended, or failed; without voice calls it does not.
    void theDrawWaitsForTheLastCallsSayings_data()
    {
        QTest::addColumn<bool>("voiceCalls");
        QTest::addColumn<QString>("ending");
        QTest::newRow("both sayings end") << true << QStringLiteral("end");
        QTest::newRow("the first saying fails") << true << QStringLiteral("fail");
        QTest::newRow("voice calls off") << false << QStringLiteral("none");
    }
    void theDrawWaitsForTheLastCallsSayings()
    {
        QFETCH(bool, voiceCalls);
        QFETCH(QString, ending);
        RecordingVoice *voice = RecordingVoice::last;
        QVERIFY(voice);
        // Set before the first draw, so that draw already loads 5.
        ui(f)->cboSec->setCurrentText(QStringLiteral("5"));
        if (voiceCalls)
            QTest::mouseClick(ui(f)->chkMakeVoiceCall, Qt::LeftButton);
        tickBox();
        ticks(2);
        QCOMPARE(callRegister(f).BallCount, qint16(1));
        // Ten ticks are two full rounds of 5. Without voice calls they bring draws 2 and 3. With
        // them, four ticks lead from 5 to 1 and the other six find the countdown held there.
        ticks(10);
        if (!voiceCalls) {
            QCOMPARE(callRegister(f).BallCount, qint16(3));
            return;
        }
        // Still saying the first call: the countdown stands at 1.
        QCOMPARE(callRegister(f).BallCount, qint16(1));
        QCOMPARE(ui(f)->lblAutoCall->text(), QStringLiteral("Auto Call In : 1"));
        if (ending == QLatin1String("end")) {
            // Ends the first of the two sayings only. The three ticks after it show that one ended
            // saying does not release the draw.
            voice->finishStream();
            ticks(3);
            QCOMPARE(callRegister(f).BallCount, qint16(1));
            voice->finishStream();
        } else {
            // The answer has to be queued before the failure is emitted, because the failure shows
            // a message box while the signal is being handled.
            TestHooks::queueMessageBoxAnswer(QMessageBox::Ok);
            // The failed saying is taken off the list by hand, since emitting the signal alone
            // does not touch it. No finishStream() follows in this branch: one failure is enough
            // to release the draw.
            voice->pending.removeFirst();
            emit voice->speakFailed(1, 1005, QStringLiteral("Audio output stalled"));
            QCOMPARE(TestHooks::shownMessageBoxes().size(), 1);
        }
        // The draw comes at the first tick after.
        ticks(1);
        QCOMPARE(callRegister(f).BallCount, qint16(2));
        QCOMPARE(ui(f)->lblAutoCall->text(), QStringLiteral("Auto Call In : 5"));
        TestHooks::clearShownMessageBoxes();
    }

    void callsByHandLeaveTheCountdownAlone()
    {
        tickBox();
        // 2 to 1, a draw that loads 10, then 9. One ball is called so far; the random call and the
        // clicked number make it three.
        ticks(3);
        QCOMPARE(ui(f)->lblAutoCall->text(), QStringLiteral("Auto Call In : 9"));
        QTest::mouseClick(ui(f)->cRandNum, Qt::LeftButton);
        QCOMPARE(focusName(), QStringLiteral("cPause"));
        // The number is looked up at this point, after both random calls, so the click calls a new
        // ball and does not ask to un-call one.
        m_kalvex->call(firstUnmarked());
        QCOMPARE(focusName(), QStringLiteral("cPause"));
        QCOMPARE(callRegister(f).BallCount, qint16(3));
        QCOMPARE(autoDraw(f).AutoCallLeft, qint16(9));
        QCOMPARE(ui(f)->lblAutoCall->text(), QStringLiteral("Auto Call In : 9"));
        QVERIFY(ui(f)->Timer2->isActive());
        ticks(1);
        QCOMPARE(ui(f)->lblAutoCall->text(), QStringLiteral("Auto Call In : 8"));
    }

    // With the focus on Pause, as ticking the box leaves it, the keys the
    // entry box takes still reach it: P pauses and resumes, and a number
    // typed and Enter calls it instead of pressing Pause.
    void theEntryKeysWorkWhileTheFocusRestsOnPause()
    {
        tickBox();
        QCOMPARE(focusName(), QStringLiteral("cPause"));
        KalvexFixture::type(QStringLiteral("p"));
        QCOMPARE(ui(f)->cPause->text(), QStringLiteral("Play"));
        QVERIFY(!ui(f)->Timer2->isActive());
        KalvexFixture::type(QStringLiteral("P"));
        QCOMPARE(ui(f)->cPause->text(), QStringLiteral("Pause"));
        QVERIFY(ui(f)->Timer2->isActive());
        QCOMPARE(focusName(), QStringLiteral("cPause"));
        // The first digit moves the focus to the entry box and must also arrive there as text; if
        // it were lost, Enter would call 2 and not 12.
        KalvexFixture::type(QStringLiteral("1"));
        QCOMPARE(focusName(), QStringLiteral("Text1"));
        KalvexFixture::type(QStringLiteral("2"));
        KalvexFixture::pressKey(Qt::Key_Return);
        QCOMPARE(callRegister(f).Called[12], qint16(1));
        QCOMPARE(ui(f)->cPause->text(), QStringLiteral("Pause"));
        QVERIFY(ui(f)->Timer2->isActive());
        // The call leaves the focus on Pause again, where Space and Alt+P
        // still press it.
        QCOMPARE(focusName(), QStringLiteral("cPause"));
        KalvexFixture::pressKey(Qt::Key_Space);
        QTRY_COMPARE(ui(f)->cPause->text(), QStringLiteral("Play"));
        // The caption is "Play" without an ampersand here, so Alt+P cannot come from a mnemonic in
        // the button's text.
        KalvexFixture::pressKey(Qt::Key_P, Qt::AltModifier);
        QTRY_COMPARE(ui(f)->cPause->text(), QStringLiteral("Pause"));
    }

    void entryKeysFromEveryButtonAndCheckBox_data()
    {
        QTest::addColumn<QString>("control");
        for (const char *name :
             {"cmdClear", "cRandNum", "chkAutoCall", "chkMakeVoiceCall", "cBingo", "cDemoButt(2)", "cButtCopies"})
            QTest::newRow(name) << QString::fromLatin1(name);
    }
    // A column letter, digits, Backspace and Enter typed from a control
    // that has the focus call the number; the font-size box keeps its keys.
    void entryKeysFromEveryButtonAndCheckBox()
    {
        QFETCH(QString, control);
        QWidget *w = f->findChild<QWidget *>(control);
        QVERIFY(w);
        // The focus is set without a click, which would press the control: it would open the clear
        // question or tick a box before the first key is typed.
        w->setFocus(Qt::TabFocusReason);
        QCOMPARE(focusName(), control);
        // Backspace takes back the 4, so 57 is what gets called, a number of the G column (46 to
        // 60).
        KalvexFixture::type(QStringLiteral("g4"));
        KalvexFixture::pressKey(Qt::Key_Backspace);
        KalvexFixture::type(QStringLiteral("57"));
        QCOMPARE(focusName(), QStringLiteral("Text1"));
        KalvexFixture::pressKey(Qt::Key_Return);
        QCOMPARE(callRegister(f).Called[57], qint16(1));
        QCOMPARE(callRegister(f).BallCount, qint16(1));
        // With chkAutoCall as the control, this shows that none of the keys toggled it.
        QVERIFY(!ui(f)->chkAutoCall->isChecked());
    }

    void theFontSizeBoxKeepsItsKeys()
    {
        m_kalvex->clickFontSizeBox();
        // 40 is also a valid ball, so a key that slipped through to the entry box would show up as
        // a call after Enter.
        KalvexFixture::type(QStringLiteral("40"));
        QCOMPARE(ui(f)->iFontSize->currentText(), QStringLiteral("40"));
        QCOMPARE(focusName(), QStringLiteral("iFontSize"));
        KalvexFixture::pressKey(Qt::Key_Return);
        QCOMPARE(callRegister(f).BallCount, qint16(0));
        QCOMPARE(ui(f)->iFontSize->currentText(), QStringLiteral("40"));
    }

    // A size typed and left in the box: the window's end does not apply it
    // to a board half taken down.
    void aSizeLeftInItsBoxAtTheEnd()
    {
        m_kalvex->clickFontSizeBox();
        KalvexFixture::type(QStringLiteral("40"));
        // Nothing may follow that applies the size or moves the focus. What is tested is the
        // closing of the window after this function, with the typed text still pending.
        QCOMPARE(focusName(), QStringLiteral("iFontSize"));
    }

    void fullBoardSwitchesDrawingOff()
    {
        // The board is filled before the box is ticked, so no draw mixes with these calls.
        for (int n = 1; n <= 75; ++n)
            m_kalvex->call(n);
        tickBox();
        ticks(1);
        // Emptied here so that the count of 1 below covers only the message of the next tick, the
        // one that finds 1 and tries to draw.
        TestHooks::clearShownMessageBoxes();
        KalvexFixture::answerNext(QMessageBox::Ok);
        ticks(1);
        QCOMPARE(TestHooks::shownMessageBoxes().size(), 1);
        QCOMPARE(TestHooks::shownMessageBoxes().first().text, QStringLiteral("Full Board...."));
        QVERIFY(!ui(f)->chkAutoCall->isChecked());
        QVERIFY(!ui(f)->Timer2->isActive());
        QVERIFY(!ui(f)->cPause->isEnabled());
        QCOMPARE(ui(f)->cPause->text(), QStringLiteral("Play"));
        QCOMPARE(ui(f)->lblAutoCall->text(), QString());
        QCOMPARE(focusName(), QStringLiteral("Text1"));
        QCOMPARE(callRegister(f).BallCount, qint16(75));
        TestHooks::clearShownMessageBoxes();
    }

    void nothingCountsOrIsDrawnBehindAQuestion()
    {
        m_kalvex->call(30);
        tickBox();
        ticks(1);
        // At 1 the very next tick would draw, which makes the three ticks behind the question a
        // strict trial.
        QCOMPARE(ui(f)->lblAutoCall->text(), QStringLiteral("Auto Call In : 1"));

        // The un-call question, answered by a person: meanwhile three
        // seconds pass. What the window shows then is read, and the box
        // answered, before anything is checked.
        bool asked = false;
        bool heldOpen = false;
        qint16 left = 0, calls = 0;
        QString label;
        // Set up before the click, because the click does not return until the question is
        // answered; the timer fires in the event loop of the open box. A failed check in here
        // would leave only the lambda, with the box still open, so the values are just stored.
        QTimer::singleShot(0, this, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box)
                return;
            asked = true;
            heldOpen = MessageBox::isOpen();
            // If these counted, the first would draw a ball and load 10.
            ticks(3);
            left = autoDraw(f).AutoCallLeft;
            calls = callRegister(f).BallCount;
            label = ui(f)->lblAutoCall->text();
            QTest::mouseClick(box->button(QMessageBox::No), Qt::LeftButton);
        });
        // A second call of 30 asks whether to take it back. The No given above keeps it called.
        m_kalvex->call(30);
        QVERIFY(asked);
        QVERIFY(heldOpen);
        QCOMPARE(left, qint16(1));
        QCOMPARE(calls, qint16(1));
        QCOMPARE(label, QStringLiteral("Auto Call In : 1"));
        QVERIFY(!MessageBox::isOpen());
        QCOMPARE(callRegister(f).Called[30], qint16(1));
        QCOMPARE(callRegister(f).BallCount, qint16(1));

        // It goes on where it stood.
        ticks(1);
        QCOMPARE(callRegister(f).BallCount, qint16(2));
        QCOMPARE(ui(f)->lblAutoCall->text(), QStringLiteral("Auto Call In : 10"));
        TestHooks::clearShownMessageBoxes();
    }

    void clearBoardPausesARunningDraw()
    {
        tickBox();
        ticks(3);
        // Queued before the click, which waits for the answer. Even No leaves the draw paused.
        KalvexFixture::answerNext(QMessageBox::No);
        QTest::mouseClick(ui(f)->cmdClear, Qt::LeftButton);
        QCOMPARE(ui(f)->cPause->text(), QStringLiteral("Play"));
        QCOMPARE(ui(f)->lblAutoCall->text(), QStringLiteral("Paused"));
        QVERIFY(!ui(f)->Timer2->isActive());
        QCOMPARE(focusName(), QStringLiteral("Text1"));

        // Already paused: it stays paused, whatever the answer.
        KalvexFixture::answerNext(QMessageBox::Yes);
        QTest::mouseClick(ui(f)->cmdClear, Qt::LeftButton);
        QCOMPARE(ui(f)->cPause->text(), QStringLiteral("Play"));
        QVERIFY(!ui(f)->Timer2->isActive());
        // Three ticks gave 2 to 1, draw and 10, then 9. Clearing the board does not reset that
        // value.
        QCOMPARE(autoDraw(f).AutoCallLeft, qint16(9));
        TestHooks::clearShownMessageBoxes();
    }

    void clearBoardLeavesSwitchedOffDrawingAlone()
    {
        KalvexFixture::answerNext(QMessageBox::Yes);
        QTest::mouseClick(ui(f)->cmdClear, Qt::LeftButton);
        // Still the opening caption with its ampersand. Had the pause action run, it would read
        // "Play".
        QCOMPARE(ui(f)->cPause->text(), QStringLiteral("&Pause"));
        QVERIFY(!ui(f)->cPause->isEnabled());
        QCOMPARE(ui(f)->lblAutoCall->text(), QString());
        TestHooks::clearShownMessageBoxes();
    }

    void firstRealDrawComesAfterAboutTwoSeconds()
    {
        QElapsedTimer clock;
        tickBox();
        // Timer2 starts within tickBox(), a little before this clock, so the measured time can
        // fall slightly short of two intervals.
        clock.start();
        QTRY_COMPARE_WITH_TIMEOUT(callRegister(f).BallCount, qint16(1), 8000);
        const qint64 elapsed = clock.elapsed();
        // Two ticks of 1000 ms give about 2000. The bound of 1500 lies between one tick and two,
        // so a draw at the first tick would fail, while the wait of 8000 leaves room for a slow
        // machine.
        QVERIFY2(elapsed >= 1500, qPrintable(QStringLiteral("drawn after %1 ms").arg(elapsed)));
        QCOMPARE(ui(f)->lblAutoCall->text(), QStringLiteral("Auto Call In : 10"));
        QCOMPARE(ui(f)->Timer2->interval(), 1000);
    }
};

QTEST_MAIN(TestAutoDraw)
#include "tst_autodraw.moc"
