// SPDX-License-Identifier: GPL-3.0-or-later
#include "kalvexFixture.h"
#include "recordingVoice.h"
#include "shell/errors/messageBox.h"
#include "shell/errors/runTimeError.h"
#include "shell/mainwindow/frmMain.h"
#include "shell/settings/mod_ini_Stuff.h"
#include "shell/startup/modMain.h"
#include "shell/widgets/richTextView.h"
#include "testHooks.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

// Start-up, the two settings, and the ways the program ends.
class TestStartup : public QObject
{
    Q_OBJECT

    static QByteArray read(const QString &path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    static void write(const QString &path, const QByteArray &content)
    {
        // The program has not yet made its folder when a test writes here, so the path is made
        // first.
        QDir().mkpath(QFileInfo(path).path());
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(content);
    }

private slots:
    void firstStartCreatesTheFolderAndExitWritesBothKeys()
    {
        KalvexFixture k;
        const QString folder = k.appData().path() + "/tst_startup";
        // Checked before the start, so the folder found afterwards is the program's own work.
        QVERIFY(!QFileInfo::exists(folder));
        frmMain *f = k.start();
        QVERIFY(QFileInfo(folder).isDir());
        // Folder and file both bear the name of the running binary, here the test's own.
        QCOMPARE(mod_ini_Stuff::IniFile, folder + "/tst_startup.ini");
        // A start alone writes no settings; the file first appears at the exit below.
        QVERIFY(!QFile::exists(mod_ini_Stuff::IniFile));
        QCOMPARE(ui(f)->iFontSize->currentText(), QStringLiteral("33"));
        QCOMPARE(ui(f)->cboSec->currentText(), QStringLiteral("10"));
        QCOMPARE(ui(f)->lblAutoCall->text(), QString());
        QCOMPARE(ui(f)->RTB3->Text(), QString());
        QCOMPARE(ui(f)->RTB4->Text(), QString());
        QCOMPARE(ui(f)->lblCallCnt->text(), QStringLiteral("Balls Called: 0"));
        QCOMPARE(callRegister(f).BallCount, qint16(0));
        QVERIFY(
            std::all_of(callRegister(f).Called.begin(), callRegister(f).Called.end(), [](qint16 c) { return c == 0; }));
        QVERIFY(std::all_of(callRegister(f).LastCalls.begin(), callRegister(f).LastCalls.end(),
                            [](qint16 c) { return c == 0; }));
        QCOMPARE(speakPass(f), qint16(1));
        QVERIFY(TestHooks::shownMessageBoxes().isEmpty());

        // The voices go on the way out, the voice window's with them.
        ui(f)->mnuSpeak->trigger();
        QVERIFY(voiceWindow(f));
        ui(f)->mnuExit->trigger();
        QVERIFY(hasEnded(f));
        // The ended form is hidden but not deleted, so the test can still ask it about its voice
        // and windows.
        QVERIFY(!f->isVisible());
        QVERIFY(!voice(f));
        QVERIFY(!voiceWindow(f));
        // Both keys are written though neither setting was changed from its default.
        QCOMPARE(read(mod_ini_Stuff::IniFile), QByteArray("[Options]\nFontSz=33\nAutoCallTm=10\n"));
    }

    void laterStartReadsTheSettingsAndLeavesTheFolder()
    {
        KalvexFixture k;
        const QString folder = k.appData().path() + "/tst_startup";
        // The comment line and the [Other] section belong to the user: a save may replace the two
        // values and must keep every other byte, as the comparison at the end checks.
        write(folder + "/tst_startup.ini", "; mine\n[Options]\nFontSz=40\nAutoCallTm=15\n[Other]\nkeep=1\n");
        // A file of no meaning to the program; it would be gone if the start made the folder anew.
        write(folder + "/marker", "x");
        frmMain *f = k.start();
        QCOMPARE(ui(f)->iFontSize->currentText(), QStringLiteral("40"));
        QCOMPARE(ui(f)->cboSec->currentText(), QStringLiteral("15"));
        QVERIFY(QFile::exists(folder + "/marker"));

        // A size typed without Enter is saved as typed; the close box saves too.
        k.clickFontSizeBox();
        KalvexFixture::type(QStringLiteral("37"));
        ui(f)->cboSec->setCurrentText(QStringLiteral("7"));
        f->close();
        QVERIFY(hasEnded(f));
        QVERIFY(!voice(f));
        QCOMPARE(read(mod_ini_Stuff::IniFile),
                 QByteArray("; mine\n[Options]\nFontSz=37\nAutoCallTm=7\n[Other]\nkeep=1\n"));
    }

    void storedValuesTheControlsCannotTake_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("fontSize");
        QTest::addColumn<QString>("seconds");
        // 17 is not among the choices of cboSec, so the default 10 stays; the missing FontSz gives
        // 33.
        QTest::newRow("interval not in the list") << QByteArray("[Options]\nAutoCallTm=17\n") << "33"
                                                  << "10";
        // An empty value counts as none and gives 33, while the valid 5 beside it is still taken:
        // each key is judged by itself.
        QTest::newRow("empty font size") << QByteArray("[Options]\nFontSz=\nAutoCallTm=5\n") << "33"
                                         << "5";
        // The size is taken as text without a check for digits, so "huge" shows as it was stored.
        QTest::newRow("font size not a number") << QByteArray("[Options]\nFontSz=huge\n") << "huge"
                                                << "10";
        QTest::newRow("binary junk") << QByteArray("\x7f\x45\x4c\x46\x02\x01\x01\xff\xfe\x01") << "33"
                                     << "10";
        // 1 << 20 is 1048576 characters without a newline, each opening a section name that never
        // closes.
        QTest::newRow("a 1 MB line") << QByteArray(1 << 20, '[') << "33"
                                     << "10";
        // Keys count only under [Options]; 50 and 5 stand before any header and are passed over.
        QTest::newRow("no section header") << QByteArray("FontSz=50\nAutoCallTm=5\n") << "33"
                                           << "10";
    }
    void storedValuesTheControlsCannotTake()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, fontSize);
        QFETCH(QString, seconds);
        KalvexFixture k;
        write(k.appData().path() + "/tst_startup/tst_startup.ini", content);
        frmMain *f = k.start();
        QCOMPARE(ui(f)->iFontSize->currentText(), fontSize);
        QCOMPARE(ui(f)->cboSec->currentText(), seconds);
        // The same length as in failedLoadStepIsReportedAndStartUpGoesOn, where no settings are
        // stored: bad values do not disturb this text.
        QCOMPARE(ui(f)->RTB2->Text().size(), 241);
        QVERIFY(TestHooks::shownMessageBoxes().isEmpty());
    }

    void unreadableSettingsFileStartsWithTheDefaults()
    {
        KalvexFixture k;
        // Makes a directory at the path of the settings file. It cannot be opened as a file even
        // by root, whom permissions would not stop.
        QVERIFY(QDir().mkpath(k.appData().path() + "/tst_startup/tst_startup.ini"));
        frmMain *f = k.start();
        QCOMPARE(ui(f)->iFontSize->currentText(), QStringLiteral("33"));
        QCOMPARE(ui(f)->cboSec->currentText(), QStringLiteral("10"));
    }

    void folderThatCannotBeMadeStillStarts()
    {
        KalvexFixture k;
        // Two levels are missing here. The program makes only its own folder and not the parents,
        // so nothing may appear at "missing", neither at the start nor at the exit.
        qputenv("AppData", (k.appData().path() + "/missing/parent").toUtf8());
        frmMain *f = k.start();
        QCOMPARE(ui(f)->iFontSize->currentText(), QStringLiteral("33"));
        ui(f)->mnuExit->trigger();
        QVERIFY(hasEnded(f));
        QVERIFY(!QFileInfo::exists(k.appData().path() + "/missing"));
    }

    void failedLoadStepIsReportedAndStartUpGoesOn()
    {
        KalvexFixture k;
        // Raise records the error and returns, and the null pointer then leaves the program
        // without a voice. The factory has to be set before the start, which calls it.
        TestHooks::setVoiceFactory([] {
            Err::Raise(429, QStringLiteral("Speech engine could not be started"));
            return std::unique_ptr<ProgramVoice>();
        });
        // Queued ahead because the box comes up inside start(), before the test has control again.
        TestHooks::queueMessageBoxAnswer(QMessageBox::Ok);
        frmMain *f = k.start();
        QCOMPARE(TestHooks::shownMessageBoxes().size(), 1);
        const MessageBox::Shown box = TestHooks::shownMessageBoxes().first();
        QCOMPARE(box.text, QStringLiteral("Desc: Speech engine could not be started\r\nErr #: 429"));
        QCOMPARE(box.title, QStringLiteral("Run-Time Error"));
        QCOMPARE(box.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
        QCOMPARE(box.icon, QMessageBox::Warning);
        // Showing the error also clears it, so it cannot be reported a second time by a later
        // step.
        QCOMPARE(Err::Number(), 0);
        QVERIFY(!voice(f));
        QVERIFY(f->isVisible());
        QCOMPARE(ui(f)->RTB2->Text().size(), 241);
    }

    void runTimeErrorText_data()
    {
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("text");
        QTest::newRow("plain") << 5 << "D"
                               << "Desc: D\r\nErr #: 5";
        // The number is printed with its sign, not as an unsigned value.
        QTest::newRow("negative") << -2147200966 << "x y"
                                  << "Desc: x y\r\nErr #: -2147200966";
        // The space after "Desc:" stays even when nothing follows it.
        QTest::newRow("empty description") << 91 << ""
                                           << "Desc: \r\nErr #: 91";
    }
    void runTimeErrorText()
    {
        QFETCH(int, number);
        QFETCH(QString, description);
        QFETCH(QString, text);
        TestHooks::clearShownMessageBoxes();
        // Raise fills the number and description that ShowRunTimeError reads; once the box is
        // answered both are back to zero and empty.
        Err::Raise(number, description);
        TestHooks::queueMessageBoxAnswer(QMessageBox::Ok);
        ShowRunTimeError();
        QCOMPARE(TestHooks::shownMessageBoxes().last().text, text);
        QCOMPARE(Err::Number(), 0);
        QCOMPARE(Err::Description(), QString());
    }

    void renamedExecutableKeepsSettingsOfItsOwn()
    {
        // A real process: the name comes from the running binary.
        TestAppData appData;
        QTemporaryDir binDir;
        const QString copy = binDir.filePath("caller-two");
        // QFile::copy carries the permissions over, so the copy can be run.
        QVERIFY(QFile::copy(QStringLiteral(KALVEX_BINARY), copy));
        QProcess p;
        // Starts from the whole environment, so that the copy still finds its libraries; the
        // offscreen platform lets it run without a display.
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("AppData", appData.path());
        env.insert("QT_QPA_PLATFORM", "offscreen");
        p.setProcessEnvironment(env);
        p.start(copy, {});
        QVERIFY(p.waitForStarted());
        // The new folder is the sign that start-up has got as far as its settings, so the test
        // polls for it rather than waiting a fixed time.
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(appData.path() + "/caller-two").isDir(), 20000);
        // Nobody would close this window, so the process is killed, and waited for before its
        // temporary folders go.
        p.kill();
        p.waitForFinished();
        // The name must follow the file name: a name fixed in the program would have made this
        // folder.
        QVERIFY(!QFileInfo::exists(appData.path() + "/kalvex"));
    }
};

QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
