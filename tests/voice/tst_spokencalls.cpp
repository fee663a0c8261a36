// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktopScreen.h"
#include "kalvexTest.h"
#include "recordingVoice.h"
#include "shell/errors/messageBox.h"
#include "shell/errors/runTimeError.h"
#include "shell/mainwindow/frmMain.h"
#include "shell/startup/modMain.h"
#include "shell/widgets/colors.h"
#include "shell/widgets/richTextView.h"
#include "testHooks.h"
#include "voice/voiceChoice.h"

#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QTest>

// Every call said twice, in order, through the window's voice.
class TestSpokenCalls : public KalvexTest
{
    Q_OBJECT

    RecordingVoice *voice = nullptr;

    // Goes through the button, so it toggles: clicking a number that is already called asks for
    // confirmation, and Yes takes the number back.
    void call(int n) { clickElement(ui(f)->cButt[n]); }

protected:
    // The tests compare voice->spoken from its first entry, so they need a voice that has said
    // nothing yet. The check box is ticked here because calls are silent without it.
    void started() override
    {
        voice = RecordingVoice::last;
        QVERIFY(voice);
        ui(f)->chkMakeVoiceCall->setChecked(true);
    }

private slots:

    // The rows sit on both sides of letter changes (15 and 16, 45 and 46, 60 and 61) and cover
    // each form of second saying. Two digits are split, so 12 becomes "1 ,2" and 60 keeps its zero
    // as "6 ,0". A single digit has nothing to split: 7 is repeated as it is, and 4 has words of
    // its own.
    void eachCallIsSaidTwiceThenNothingMore_data()
    {
        QTest::addColumn<int>("number");
        QTest::addColumn<QStringList>("said");
        QTest::newRow("4") << 4 << QStringList {"Bee, 4", "And After"};
        QTest::newRow("7") << 7 << QStringList {"Bee, 7", "Bee, 7"};
        QTest::newRow("12") << 12 << QStringList {"Bee, 12", "Bee, 1 ,2"};
        QTest::newRow("15") << 15 << QStringList {"Bee, 15", "Bee, 1 ,5"};
        QTest::newRow("16") << 16 << QStringList {"Eye, 16", "Eye, 1 ,6"};
        QTest::newRow("38") << 38 << QStringList {"En, 38", "En, 3 ,8"};
        QTest::newRow("45") << 45 << QStringList {"En, 45", "En, 4 ,5"};
        QTest::newRow("46") << 46 << QStringList {"Gee, 46", "Gee, 4 ,6"};
        QTest::newRow("60") << 60 << QStringList {"Gee, 60", "Gee, 6 ,0"};
        QTest::newRow("61") << 61 << QStringList {"Oh, 61", "Oh, 6 ,1"};
        QTest::newRow("62") << 62 << QStringList {"Oh, 62", "Oh, 6 ,2"};
        QTest::newRow("75") << 75 << QStringList {"Oh, 75", "Oh, 7 ,5"};
    }
    // finishStream stands for the end of one saying, and the window answers it. For 12, the click
    // leaves "Bee, 12" spoken; the first end adds "Bee, 1 ,2" and moves the pass to 2; the second
    // end adds nothing and puts the pass back to 1, ready for the next call.
    void eachCallIsSaidTwiceThenNothingMore()
    {
        QFETCH(int, number);
        QFETCH(QStringList, said);
        call(number);
        // On screen before the voice starts.
        QCOMPARE(callRegister(f).Called[number], qint16(1));
        QCOMPARE(voice->spoken, QStringList {said.first()});
        voice->finishStream();
        QCOMPARE(voice->spoken, said);
        QCOMPARE(speakPass(f), qint16(2));
        voice->finishStream();
        QCOMPARE(voice->spoken, said);
        QCOMPARE(speakPass(f), qint16(1));
        QVERIFY(voice->pending.isEmpty());
        // The rate is set before both sayings, even at its default of 0, while a voice is selected
        // only when a choice has been saved.
        QCOMPARE(voice->rates, (QList<int> {0, 0}));
        QVERIFY(voice->selections.isEmpty());
    }

    // The pictures are taken inside the voice's speak hook, at the moment the first saying is
    // requested. Looking after the click had returned would not show whether painting came before
    // speech.
    void theCallIsOnScreenBeforeItIsSpoken()
    {
        // What the window has painted so far, without letting it paint more:
        // the offscreen screen hands back the window's backing store.
        auto paintedIn = [this](QWidget *w, const QRect &r) {
            const QImage screen = f->screen()->grabWindow(f->winId()).toImage();
            // mapTo gives logical coordinates but the grabbed image is in device pixels, so
            // position and size are both scaled. At a ratio of 2, a widget at (10, 20) is copied
            // from (20, 40).
            const QPoint at = w->mapTo(f, r.topLeft()) * screen.devicePixelRatio();
            return screen.copy(QRect(at, r.size() * screen.devicePixelRatio()));
        };
        auto painted = [&](QWidget *w) { return paintedIn(w, w->rect()); };
        auto reds = [](const QImage &image) {
            int count = 0;
            for (int y = 0; y < image.height(); ++y) {
                for (int x = 0; x < image.width(); ++x) {
                    const QColor c = image.pixelColor(x, y);
                    // The comparison adds 0 or 1. The limits accept shades near red: (200, 60, 60)
                    // counts, (200, 100, 100) does not.
                    count += c.red() > 180 && c.green() < 80 && c.blue() < 80;
                }
            }
            return count;
        };
        // With no red here beforehand, the red counted in this box later must come from the call.
        QCOMPARE(reds(painted(ui(f)->RTB3)), 0);
        int currentRed = 0;
        int boardRed = 0;
        QColor button;
        voice->onSpeak = [&](const QString &) {
            currentRed = reds(painted(ui(f)->RTB3));
            boardRed = reds(painted(ui(f)->RTB2));
            const QImage b = paintedIn(ui(f)->cButt[62].widget(), ui(f)->cButt[62].rectInWidget());
            button = b.pixelColor(b.width() / 2, 3);
        };
        // The hook runs within this call, so its results are set on return. Had nothing been
        // spoken, both counts would still be 0 and the checks below would fail.
        cButt_Click(f, 62);
        QVERIFY(currentRed > 100);
        QVERIFY(boardRed > 20);
        QCOMPARE(button.rgb(), Colors::toQColor(Colors::ButtonShadow).rgb());
    }

    void aCallDuringTheFirstSaying()
    {
        // The end events follow the streams, not the calls.
        call(62);
        call(38);
        // Four streams end in turn. The end of "Oh, 62" brings the second saying of the latest
        // call, "En, 3 ,8", and pass 2; the end of "En, 38" only returns the pass to 1. The end of
        // "En, 3 ,8" then looks like a first saying and is split again: the character after the 3
        // is now a space, which gives "En, 3 , ". The last end restores pass 1.
        voice->finishAll();
        QCOMPARE(voice->spoken, (QStringList {"Oh, 62", "En, 38", "En, 3 ,8", "En, 3 , "}));
        QCOMPARE(speakPass(f), qint16(1));
    }

    void unCallingSaysNothing()
    {
        call(30);
        voice->finishAll();
        const qint16 pass = speakPass(f);
        // The answer has to be queued before the click, because the question is asked while the
        // click is being handled.
        TestHooks::queueMessageBoxAnswer(QMessageBox::Yes);
        call(30);
        QCOMPARE(voice->spoken.size(), 2);
        QCOMPARE(speakPass(f), pass);
        // The text is still the second saying of the call itself, so taking the number back has
        // not rewritten it.
        QCOMPARE(callRegister(f).CallText, QStringLiteral("Eye, 3 ,0"));
        TestHooks::clearShownMessageBoxes();
    }

    // The check box governs only speech: the number is still called and shown, but no call text is
    // built.
    void withoutVoiceCallsNothingIsSaid()
    {
        ui(f)->chkMakeVoiceCall->setChecked(false);
        call(10);
        QVERIFY(voice->spoken.isEmpty());
        QCOMPARE(callRegister(f).CallText, QString());
        QCOMPARE(ui(f)->RTB3->Text(), QStringLiteral("B10"));
    }

    void savedVoiceAndRateAreUsedAtEveryCall()
    {
        VoiceChoice::VoiceIndex = QStringLiteral("1");
        VoiceChoice::VoiceRate = -4;
        call(50);
        voice->finishStream();
        QCOMPARE(voice->selections, (QList<int> {1, 1}));
        QCOMPARE(voice->rates, (QList<int> {-4, -4}));
        // These settings outlive the window, so they are put back for the tests that expect no
        // saved voice and rate 0.
        VoiceChoice::VoiceIndex.clear();
        VoiceChoice::VoiceRate = 0;
    }

    // A refused first saying does not undo the call: both numbers count and the latest is shown.
    // The pass stays at 1 and the error is cleared once reported, so the second call starts afresh
    // and gets its own box.
    void failingVoiceIsReportedAtEveryCall()
    {
        voice->failSpeak = true;
        TestHooks::queueMessageBoxAnswer(QMessageBox::Ok);
        TestHooks::queueMessageBoxAnswer(QMessageBox::Ok);
        call(8);
        call(9);
        QCOMPARE(TestHooks::shownMessageBoxes().size(), 2);
        for (const auto &box : TestHooks::shownMessageBoxes()) {
            QCOMPARE(box.title, QStringLiteral("Run-Time Error"));
            QCOMPARE(box.text, QStringLiteral("Desc: No audio output device\r\nErr #: 1001"));
        }
        QCOMPARE(callRegister(f).BallCount, qint16(2));
        QCOMPARE(ui(f)->RTB3->Text(), QStringLiteral("B9"));
        QCOMPARE(speakPass(f), qint16(1));
        QCOMPARE(Err::Number(), 0);
        TestHooks::clearShownMessageBoxes();
    }

    // A saying taken and then not played ends its call's speech with a
    // report, and so does a second saying the voice refuses: the next call
    // is still said twice.
    void sayingsThatCannotBePlayedAreReportedAndEndTheCall_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("the first saying fails") << QStringLiteral("first fails");
        QTest::newRow("the second saying fails") << QStringLiteral("second fails");
        QTest::newRow("the second saying is refused") << QStringLiteral("second refused");
    }
    void sayingsThatCannotBePlayedAreReportedAndEndTheCall()
    {
        QFETCH(QString, how);
        TestHooks::queueMessageBoxAnswer(QMessageBox::Ok);
        call(62);
        if (how == QLatin1String("first fails")) {
            // Emitting the signal by hand does not take the saying off the list, so it is removed
            // first; otherwise finishAll would later end a stream that had already failed.
            voice->pending.removeFirst();
            emit voice->speakFailed(1, 1005, QStringLiteral("Audio output stalled"));
        } else {
            // Set before finishStream, because the second saying is requested while the first
            // one's end is handled. In the "second fails" case it stays false, so the saying is
            // accepted as stream 2 and fails afterwards.
            voice->failSpeak = how == QLatin1String("second refused");
            voice->finishStream();
            voice->failSpeak = false;
            if (how == QLatin1String("second fails")) {
                voice->pending.removeFirst();
                emit voice->speakFailed(2, 1005, QStringLiteral("Audio output stalled"));
            }
        }
        QCOMPARE(TestHooks::shownMessageBoxes().size(), 1);
        QCOMPARE(TestHooks::shownMessageBoxes().first().title, QStringLiteral("Run-Time Error"));
        QCOMPARE(speakPass(f), qint16(1));
        QVERIFY(voice->pending.isEmpty());

        // The cases leave different numbers of sayings behind, so only those added by the next
        // call are compared.
        const qsizetype before = voice->spoken.size();
        call(38);
        voice->finishAll();
        QCOMPARE(voice->spoken.mid(before), (QStringList {QStringLiteral("En, 38"), QStringLiteral("En, 3 ,8")}));
        QCOMPARE(speakPass(f), qint16(1));
        TestHooks::clearShownMessageBoxes();
    }

    // The voice is selected before anything is said, so a saved position with no voice behind it
    // stops the call's speech with error 5 and leaves nothing spoken.
    void voicePositionThatHasGoneIsReported()
    {
        VoiceChoice::VoiceIndex = QStringLiteral("7");
        TestHooks::queueMessageBoxAnswer(QMessageBox::Ok);
        call(70);
        // Cleared ahead of the checks: a failing QCOMPARE returns at once and would leave the
        // setting to later tests.
        VoiceChoice::VoiceIndex.clear();
        QCOMPARE(TestHooks::shownMessageBoxes().size(), 1);
        QVERIFY(TestHooks::shownMessageBoxes().first().text.endsWith(QLatin1String("Err #: 5")));
        QVERIFY(voice->spoken.isEmpty());
        QCOMPARE(speakPass(f), qint16(1));
        TestHooks::clearShownMessageBoxes();
    }

    void withoutAVoiceEveryCallIsReported()
    {
        delete m_kalvex;
        m_kalvex = new KalvexFixture;
        // The factory must be in place before start(), which asks for the voice. It raises an
        // error and returns null, so the window runs with no voice at all.
        TestHooks::setVoiceFactory([] {
            Err::Raise(429, QStringLiteral("Speech engine could not be started"));
            return std::unique_ptr<ProgramVoice>();
        });
        TestHooks::queueMessageBoxAnswer(QMessageBox::Ok);
        f = m_kalvex->start();
        ui(f)->chkMakeVoiceCall->setChecked(true);
        TestHooks::queueMessageBoxAnswer(QMessageBox::Ok);
        TestHooks::queueMessageBoxAnswer(QMessageBox::Ok);
        call(1);
        call(2);
        // One box comes from the failed start and one from each of the two calls, which report
        // error 91 rather than the factory's 429. The calls themselves still count.
        QCOMPARE(TestHooks::shownMessageBoxes().size(), 3);
        QCOMPARE(TestHooks::shownMessageBoxes().last().text,
                 QStringLiteral("Desc: Object variable or With block variable not set\r\nErr #: 91"));
        QCOMPARE(callRegister(f).BallCount, qint16(2));
        TestHooks::clearShownMessageBoxes();
    }
};

KALVEX_DESKTOP_TEST_MAIN(TestSpokenCalls)
#include "tst_spokencalls.moc"
