// SPDX-License-Identifier: GPL-3.0-or-later
// The two settings are not lost by any way the program ends: saved soon
// after each change, at SIGTERM and SIGHUP as at a close, and a save that
// fails says so once, naming the file and the reason, while the file
// already there stays whole. What a killed save leaves is gone at the next
// start.
#include "kalvexFixture.h"
#include "shell/errors/messageBox.h"
#include "shell/mainwindow/frmMain.h"
#include "shell/settings/mod_ini_Stuff.h"
#include "shell/startup/settingsKeeper.h"
#include "testHooks.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>

#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

#include <csignal>

namespace {

// A file that is missing or cannot be opened reads as empty, so a test may poll the path before
// the first save has made the file.
QByteArray contentAt(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The flush belongs to the result: QFile buffers what it writes, so a full disk may show only when
// the buffer goes out.
bool writeFile(const QString &path, const QByteArray &content)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(content) == content.size() && f.flush();
}

// The whole file as a save makes it: "46" and "10" give the [Options] line, FontSz=46 and
// AutoCallTm=10, each ended by a newline. The tests compare all bytes, so key order and the last
// newline count.
QByteArray pair(const QString &size, const QString &seconds)
{
    return QStringLiteral("[Options]\nFontSz=%1\nAutoCallTm=%2\n").arg(size, seconds).toUtf8();
}

} // namespace

class TestSettingsKept : public QObject
{
    Q_OBJECT

    // The file systems made here vanish with this process, however it ends.
    bool m_ownMounts = false;

private slots:
    void initTestCase()
    {
        // The order matters: only root may unshare, and "/" is made private after the process has
        // a mount namespace of its own, so later mounts do not spread to the host. If any step
        // fails, the flag stays false.
        m_ownMounts = ::geteuid() == 0 && ::unshare(CLONE_NEWNS) == 0
            && ::mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0;
    }

    void aChangeIsSavedSoonAfterIt_data()
    {
        QTest::addColumn<bool>("typed");
        QTest::newRow("font size typed") << true;
        QTest::newRow("draw seconds chosen") << false;
    }

    void aChangeIsSavedSoonAfterIt()
    {
        QFETCH(bool, typed);
        KalvexFixture k;
        frmMain *f = k.start();
        if (typed) {
            k.clickFontSizeBox();
            KalvexFixture::type(QStringLiteral("52"));
        } else {
            ui(f)->cboSec->setCurrentText(QStringLiteral("15"));
        }
        // Each row changes one setting and leaves the other at its default: 52 with 10 seconds, or
        // size 33 with 15.
        const QByteArray expected = typed ? pair("52", "10") : pair("33", "15");
        // The form must still be running once the file is right, which shows that the change
        // caused the save and not the exit below.
        QTRY_COMPARE_WITH_TIMEOUT(contentAt(k.settingsFile()), expected, 60000);
        QVERIFY(!hasEnded(f));
        ui(f)->mnuExit->trigger();
        QCOMPARE(contentAt(k.settingsFile()), expected);
        QVERIFY(TestHooks::shownMessageBoxes().isEmpty());
    }

    void aSignalEndsTheProgramAsAClose_data()
    {
        QTest::addColumn<int>("signal");
        QTest::newRow("SIGTERM") << SIGTERM;
        QTest::newRow("SIGHUP") << SIGHUP;
    }

    void aSignalEndsTheProgramAsAClose()
    {
        QFETCH(int, signal);
        KalvexFixture k;
        frmMain *f = k.start();
        ui(f)->mnuSpeak->trigger();
        QVERIFY(voiceWindow(f));
        k.clickFontSizeBox();
        KalvexFixture::type(QStringLiteral("46"));
        // The pointer turns null if the form is deleted, so the wait below tests it before
        // hasEnded uses it. The signal goes to this very process, whose default action would end
        // the test run; the program must have taken it over by then.
        const QPointer<frmMain> form(f);
        ::raise(signal);
        QTRY_VERIFY_WITH_TIMEOUT(!form || hasEnded(form), 60000);
        QCOMPARE(contentAt(k.settingsFile()), pair("46", "10"));
        QVERIFY(TestHooks::shownMessageBoxes().isEmpty());
    }

    // Saves killed at random points: the file holds one whole pair, and the
    // next start removes what they left.
    void killedSavesLeaveAWholePairAndNothingElse()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString ini = dir.filePath(QStringLiteral("kalvex.ini"));
        // The fixed seed gives the same save counts on each run; only the instant of the kill
        // varies.
        QRandomGenerator random(33);
        // All rounds share one file, so each writer starts on what the killed one before it left.
        for (int round = 0; round < 40; ++round) {
            QProcess writer;
            writer.start(QStringLiteral(KALVEX_SETTINGS_WRITER), {ini});
            QVERIFY(writer.waitForStarted());
            // It tells each save it has done on a line; killed after a few.
            const int saves = random.bounded(1, 6);
            int told = 0;
            // One read may bring several lines, so told can pass saves. A writer that ends by
            // itself stops the loop, and the check after it catches a short count.
            while (told < saves && writer.state() == QProcess::Running) {
                if (writer.waitForReadyRead(60000))
                    told += writer.readAll().count('\n');
            }
            QVERIFY(told >= saves);
            ::kill(pid_t(writer.processId()), SIGKILL);
            QVERIFY(writer.waitForFinished(60000));
            const QByteArray content = contentAt(ini);
            const QList<QByteArray> lines = content.split('\n');
            // A whole pair splits into four pieces: the header, two settings and the empty piece
            // after the last newline.
            QCOMPARE(lines.size(), 4);
            // Skips "FontSz=" (7 characters) and "AutoCallTm=" (11), leaving the two numbers. The
            // writer gives both the same one, so a mix of two saves shows as a difference.
            QVERIFY2(lines.at(1).mid(7) == lines.at(2).mid(11), content.constData());
        }
        // A leftover as a kill leaves it, and the next start.
        QVERIFY(writeFile(ini + QStringLiteral(".tmp-0badf00d"), "[Options]\nFontSz=2"));
        KalvexFixture k;
        const QString folder = k.appData().path() + QStringLiteral("/tst_settingskept");
        const QString file = folder + QStringLiteral("/tst_settingskept.ini");
        QVERIFY(writeFile(file, pair("40", "12")));
        QVERIFY(writeFile(file + QStringLiteral(".tmp-0badf00d"), "[Options]\nFontSz=2"));
        frmMain *f = k.start();
        QCOMPARE(ui(f)->iFontSize->currentText(), QStringLiteral("40"));
        // Listed before the exit, so it is the start that removed the leftover; hidden entries are
        // listed too.
        QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                 QStringList {QStringLiteral("tst_settingskept.ini")});
        ui(f)->mnuExit->trigger();
    }

    void aFailedSaveIsToldOnce_data()
    {
        QTest::addColumn<bool>("full");
        QTest::newRow("disk full") << true;
        QTest::newRow("folder read-only") << false;
    }

    void aFailedSaveIsToldOnce()
    {
        QFETCH(bool, full);
        // A full disk needs a mount. A read-only folder can be had by permissions, but those do
        // not stop root, so root without mounts cannot run either row.
        if (!m_ownMounts && (full || ::geteuid() == 0)) {
            if (qgetenv("CI") == "true")
                QFAIL("needs root to make a file system of its own");
            QSKIP("needs root to make a file system of its own");
        }
        KalvexFixture k;
        const QString place = k.appData().path() + QStringLiteral("/place");
        QVERIFY(QDir().mkpath(place));
        // Mounted before the folder is made, since a mount hides what its directory held.
        if (m_ownMounts)
            QCOMPARE(::mount("tmpfs", QFile::encodeName(place).constData(), "tmpfs", 0, "size=64k"), 0);
        const QString folder = place + QStringLiteral("/tst_settingskept");
        const QString file = folder + QStringLiteral("/tst_settingskept.ini");
        const QByteArray old = pair("40", "12");
        QVERIFY(writeFile(file, old));
        if (full) {
            // Filled to its last block.
            QFile filler(place + QStringLiteral("/filler"));
            QVERIFY(filler.open(QIODevice::WriteOnly));
            const QByteArray block(4096, 'x');
            while (filler.write(block) == block.size() && filler.flush()) { }
        } else if (m_ownMounts) {
            // A remount changes only the flags of the mount already there, so the old settings
            // file stays in it, readable.
            QCOMPARE(::mount(nullptr, QFile::encodeName(place).constData(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr),
                     0);
        } else {
            QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
        }
        // Must come before the start, to turn the program from the fixture's folder to the
        // prepared one.
        qputenv("AppData", QFile::encodeName(place));
        frmMain *f = k.start();
        QCOMPARE(ui(f)->iFontSize->currentText(), QStringLiteral("40"));
        // Two changes and an exit follow, yet one message box in all is expected.
        k.clickFontSizeBox();
        KalvexFixture::type(QStringLiteral("50"));
        ui(f)->cboSec->setCurrentText(QStringLiteral("8"));
        ui(f)->mnuExit->trigger();
        QVERIFY(hasEnded(f));
        const QString reason = full ? QStringLiteral("no space left on device")
            : m_ownMounts           ? QStringLiteral("read-only file system")
                                    : QStringLiteral("permission denied");
        QCOMPARE(TestHooks::shownMessageBoxes().size(), 1);
        QCOMPARE(TestHooks::shownMessageBoxes().first().text, SettingsKeeper::failureText(file, reason));
        QCOMPARE(TestHooks::shownMessageBoxes().first().icon, QMessageBox::Warning);
        QCOMPARE(contentAt(file), old);
        QCOMPARE(QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                 QStringList {QStringLiteral("tst_settingskept.ini")});
        // Gives the owner write permission back, without which an ordinary user could not delete
        // what the folder holds.
        QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        if (m_ownMounts)
            ::umount2(QFile::encodeName(place).constData(), MNT_DETACH);
    }
};

QTEST_MAIN(TestSettingsKept)
#include "tst_settingskept.moc"
