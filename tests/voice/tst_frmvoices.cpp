// SPDX-License-Identifier: GPL-3.0-or-later
#include "kalvexTest.h"
#include "recordingVoice.h"
#include "shell/errors/messageBox.h"
#include "shell/errors/runTimeError.h"
#include "shell/mainwindow/frmMain.h"
#include "shell/settings/mod_ini_Stuff.h"
#include "testHooks.h"
#include "voice/frmVoices.h"
#include "voice/voiceChoice.h"

#include <QCheckBox>
#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QSlider>
#include <QTest>

// Drives the voice window as a user would, opening it from the main window's menu, clicking rows
// and buttons, then checking what reached the recording voices and the shared VoiceChoice values.
// Two voices are kept apart throughout: the main window's, noted before a test opens anything, and
// the one the voice window speaks its sample with. Listening must touch only the second; saving
// writes VoiceChoice, which the main voice picks up at its next call. VoiceChoice outlives a test,
// so it is put back after each one.
class TestVoiceWindow : public KalvexTest
{
    Q_OBJECT

    RecordingVoice *mainVoice = nullptr;

    // Returns null when the menu entry produced no window. A window that exists but is not exposed
    // in time gives only a warning, so the caller's own checks decide the result.
    frmVoices *open()
    {
        ui(f)->mnuSpeak->trigger();
        frmVoices *w = voiceWindow(f);
        if (w && !QTest::qWaitForWindowExposed(w))
            qWarning("the voice window did not show");
        return w;
    }
    // Clicks the middle of the row's rectangle in the viewport, so the choice arrives through real
    // mouse handling. The row must exist and be scrolled into view.
    void select(frmVoices *w, int row)
    {
        QListWidget *list = ui(w)->List1;
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
    }

protected:
    // Must be read before the voice window opens, because opening it makes another voice and moves
    // last on.
    void started() override { mainVoice = RecordingVoice::last; }
    void finished() override
    {
        // An empty index means no voice was chosen, which differs from "0", the first row.
        VoiceChoice::VoiceIndex.clear();
        VoiceChoice::VoiceRate = 0;
    }

private slots:

    void opensWithNothingChosen()
    {
        frmVoices *w = open();
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), QStringLiteral("Form1"));
        QCOMPARE(w->size(), QSize(414, 303));
        QCOMPARE(ui(w)->List1->count(), 2);
        QCOMPARE(ui(w)->List1->item(0)->text(), QStringLiteral("Voice A"));
        QCOMPARE(w->ListIndex(), -1);
        QCOMPARE(ui(w)->Slider1->value(), 0);
        QCOMPARE(ui(w)->Slider1->minimum(), -10);
        QCOMPARE(ui(w)->Slider1->maximum(), 10);
        QCOMPARE(ui(w)->Slider1->singleStep(), 1);
        QCOMPARE(ui(w)->Slider1->pageStep(), 5);
        QCOMPARE(ui(w)->cListen->text(), QStringLiteral("Listen"));
        QCOMPARE(ui(w)->cSave->text(), QStringLiteral("cSave"));
        QVERIFY(RecordingVoice::last != mainVoice);

        // Asking again while it is open only brings the same window forward.
        ui(f)->mnuSpeak->trigger();
        QCOMPARE(voiceWindow(f), w);
        // A second filling of the list would show here as more than two rows.
        QCOMPARE(ui(w)->List1->count(), 2);
    }

    void bothButtonsNeedAVoice_data()
    {
        QTest::addColumn<bool>("save");
        QTest::newRow("Listen") << false;
        QTest::newRow("cSave") << true;
    }
    void bothButtonsNeedAVoice()
    {
        QFETCH(bool, save);
        frmVoices *w = open();
        auto *windowVoice = static_cast<RecordingVoice *>(voice(w));
        // Queued before the click, since mouseClick returns only after the button's handler has
        // run, message box included.
        TestHooks::queueMessageBoxAnswer(QMessageBox::Ok);
        QTest::mouseClick(save ? ui(w)->cSave : ui(w)->cListen, Qt::LeftButton);
        QCOMPARE(TestHooks::shownMessageBoxes().last().text,
                 QStringLiteral("Please select a voice from the list box."));
        QCOMPARE(TestHooks::shownMessageBoxes().last().title, QStringLiteral("Kalvex"));
        QVERIFY(windowVoice->spokenSync.isEmpty());
        QCOMPARE(VoiceChoice::VoiceIndex, QString());
        QVERIFY(w->isVisible());
        TestHooks::clearShownMessageBoxes();
    }

    void listenSpeaksTheSampleWithTheWindowsOwnVoice()
    {
        frmVoices *w = open();
        auto *windowVoice = static_cast<RecordingVoice *>(voice(w));
        select(w, 1);
        ui(w)->Slider1->setValue(-10);
        QTest::mouseClick(ui(w)->cListen, Qt::LeftButton);
        QCOMPARE(windowVoice->spokenSync, QStringList {"Bee 4, Oh 62, Eye 25"});
        // One entry in each list: the row and the slider's value reach the window's voice once for
        // the one click.
        QCOMPARE(windowVoice->selections, QList<int> {1});
        QCOMPARE(windowVoice->rates, QList<int> {-10});
        QVERIFY(mainVoice->selections.isEmpty());
        QCOMPARE(VoiceChoice::VoiceIndex, QString());
        QCOMPARE(VoiceChoice::VoiceRate, 0);
    }

    void saveKeepsTheChoiceForTheNextCallsOnly()
    {
        frmVoices *w = open();
        select(w, 1);
        ui(w)->Slider1->setValue(4);
        QTest::mouseClick(ui(w)->cSave, Qt::LeftButton);
        // Waits on the event loop, as the window need not be gone when the click returns.
        QTRY_VERIFY(!voiceWindow(f));
        QCOMPARE(VoiceChoice::VoiceIndex, QStringLiteral("1"));
        QCOMPARE(VoiceChoice::VoiceRate, 4);

        ui(f)->chkMakeVoiceCall->setChecked(true);
        clickElement(ui(f)->cButt[62]);
        // Row 1 and rate 4 reach the main voice through the call of 62, without the main window
        // being reopened.
        QCOMPARE(mainVoice->selections, QList<int> {1});
        QCOMPARE(mainVoice->rates, QList<int> {4});

        // Reopened, it shows no choice; saving without moving the slider
        // saves rate 0.
        w = open();
        QCOMPARE(w->ListIndex(), -1);
        QCOMPARE(ui(w)->Slider1->value(), 0);
        select(w, 0);
        QTest::mouseClick(ui(w)->cSave, Qt::LeftButton);
        QCOMPARE(VoiceChoice::VoiceIndex, QStringLiteral("0"));
        QCOMPARE(VoiceChoice::VoiceRate, 0);

        ui(f)->mnuExit->trigger();
        QFile ini(mod_ini_Stuff::IniFile);
        QVERIFY(ini.open(QIODevice::ReadOnly));
        // The exit comes first so that anything it writes is in the file; a missing file fails the
        // test at open.
        QVERIFY(!ini.readAll().contains("Voice"));
    }

    void closingWithTheCloseBoxSavesNothing()
    {
        frmVoices *w = open();
        select(w, 1);
        ui(w)->Slider1->setValue(9);
        // Listening first shows that even a choice already handed to a voice is not kept without
        // cSave.
        QTest::mouseClick(ui(w)->cListen, Qt::LeftButton);
        w->close();
        QTRY_VERIFY(!voiceWindow(f));
        QCOMPARE(VoiceChoice::VoiceIndex, QString());
        QCOMPARE(VoiceChoice::VoiceRate, 0);
    }

    void aVoiceThatCannotBeMadeIsReported()
    {
        // Installed after the main voice exists, so only the voice window's creation fails: the
        // factory raises 429 and returns null.
        TestHooks::setVoiceFactory([] {
            Err::Raise(429, QStringLiteral("Speech engine could not be started"));
            return std::unique_ptr<ProgramVoice>();
        });
        TestHooks::queueMessageBoxAnswer(QMessageBox::Ok);
        frmVoices *w = open();
        QVERIFY(w);
        QCOMPARE(TestHooks::shownMessageBoxes().last().title, QStringLiteral("Run-Time Error"));
        // The window still opens, but without a voice there are no names to list.
        QCOMPARE(ui(w)->List1->count(), 0);
        QVERIFY(f->isVisible());
        TestHooks::clearShownMessageBoxes();
    }
};

QTEST_MAIN(TestVoiceWindow)
#include "tst_frmvoices.moc"
