// SPDX-License-Identifier: GPL-3.0-or-later
#include "kalvexFixture.h"
#include "shell/errors/messageBox.h"
#include "shell/mainwindow/frmMain.h"
#include "shell/settings/iniText.h"
#include "shell/settings/mod_ini_Stuff.h"
#include "shell/widgets/richTextView.h"
#include "testHooks.h"

#include <QAction>
#include <QComboBox>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>

using mod_ini_Stuff::ReadIni;
using mod_ini_Stuff::WriteIni;

namespace {

// Paths are bytes here, as the kernel takes them: a settings folder need not
// have a name that is valid UTF-8.

QByteArray contentAt(const QByteArray &path)
{
    // A missing or unreadable file gives the same empty array as an empty file, so a caller that
    // must tell them apart has to check existence separately.
    QByteArray out;
    // Without O_NONBLOCK, opening a FIFO that has no writer would block here. For regular files
    // the flag changes nothing.
    const int fd = ::open(path.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return out;
    char buffer[65536];
    ssize_t n;
    // An error (-1) ends the loop just as end of file (0) does, and what was read up to then is
    // returned.
    while ((n = ::read(fd, buffer, sizeof buffer)) > 0)
        out.append(buffer, n);
    ::close(fd);
    return out;
}

// Creates or overwrites a file and gives it exactly the requested mode. The final chmod is not
// subject to the umask, and it also allows modes such as 0444, under which the content could not
// have been written first.
bool putFile(const QByteArray &path, const QByteArray &content, mode_t mode = 0644)
{
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    // The content goes out in one call, so a short write counts as failure rather than being
    // continued.
    const bool written = ::write(fd, content.constData(), size_t(content.size())) == content.size();
    // close stands first in the chain so that the descriptor is released even when the write
    // failed. The mode is set last, after the content is known to be complete.
    return ::close(fd) == 0 && written && ::chmod(path.constData(), mode) == 0;
}

// One line per entry of a folder: name, kind, mode, owner, and the content
// of a regular file or the target of a link. Nothing else is opened, so a
// FIFO or a device is listed without being read.
QStringList folderState(const QByteArray &folder)
{
    QStringList lines;
    DIR *dir = ::opendir(folder.constData());
    // A folder that cannot be opened gives one line instead of an empty list, which keeps it
    // distinct from a folder without entries.
    if (!dir)
        return {QStringLiteral("no folder")};
    while (const dirent *entry = ::readdir(dir)) {
        const QByteArray name(entry->d_name);
        if (name == "." || name == "..")
            continue;
        const QByteArray path = folder + '/' + name;
        // lstat describes a link itself instead of its target, which is what lets the link branch
        // below be reached. The zeroed struct makes a failed call show up as mode 0 rather than as
        // random bytes.
        struct stat st = {};
        ::lstat(path.constData(), &st);
        // Percent-encoding keeps a name with blanks, line breaks or non-UTF-8 bytes readable and
        // unambiguous within its line. Plain names such as tst_ini.ini come through unchanged,
        // which startAndExit uses when it looks for that prefix.
        QString line = QString::fromUtf8(name.toPercentEncoding()) + QLatin1Char(' ') + QString::number(st.st_mode, 8)
            + QLatin1Char(' ') + QString::number(st.st_uid) + QLatin1Char(':') + QString::number(st.st_gid);
        if (S_ISREG(st.st_mode)) {
            line += QLatin1Char(' ')
                + QString::fromLatin1(QCryptographicHash::hash(contentAt(path), QCryptographicHash::Sha1).toHex());
        } else if (S_ISLNK(st.st_mode)) {
            char target[4096];
            // readlink adds no terminating NUL, so the returned length sets the end of the target.
            // A failure returns -1, which qMax turns into an empty target.
            const ssize_t n = ::readlink(path.constData(), target, sizeof target);
            line += QStringLiteral(" -> ") + QString::fromUtf8(QByteArray(target, int(qMax<ssize_t>(n, 0))));
        }
        lines << line;
    }
    ::closedir(dir);
    // readdir promises no order, so the lines are sorted to let two snapshots of the same folder
    // be compared directly.
    lines.sort();
    return lines;
}

// A start that hangs on the settings file, or reads it without end, would
// stop the whole test run: past a time or memory limit the test process ends
// with a failure instead.
class Watchdog
{
public:
    // Starts the thread from the last initialiser. The scope of the object is the guarded stretch:
    // tests open a block, create the watchdog and let the closing brace stop it, also when a
    // failing QCOMPARE returns early.
    explicit Watchdog(const char *what)
        : m_what(what)
        , m_thread([this] { watch(); })
    { }
    ~Watchdog()
    {
        {
            // The flag changes under the mutex, so the thread cannot miss it between testing its
            // predicate and going to sleep. The lock is released before join, because watch() must
            // take the mutex again to leave its wait.
            std::lock_guard<std::mutex> lock(m_mutex);
            m_done = true;
        }
        m_wake.notify_all();
        m_thread.join();
    }

private:
    // The first two fields of /proc/self/statm are total and resident size, counted in pages,
    // hence the multiplication by the page size. If the file cannot be opened or parsed the result
    // is 0.
    static long long residentBytes()
    {
        long long pages = 0;
        long long resident = 0;
        if (FILE *statm = std::fopen("/proc/self/statm", "r")) {
            if (std::fscanf(statm, "%lld %lld", &pages, &resident) != 2)
                resident = 0;
            std::fclose(statm);
        }
        return resident * ::sysconf(_SC_PAGESIZE);
    }
    void watch()
    {
        using namespace std::chrono_literals;
        // Memory is measured as growth since the watchdog began, so what earlier tests still hold
        // does not count towards the limit.
        const long long startBytes = residentBytes();
        // The steady clock does not jump when the system time is set, so the 30 seconds stay 30
        // seconds.
        const auto deadline = std::chrono::steady_clock::now() + 30s;
        std::unique_lock<std::mutex> lock(m_mutex);
        // wait_for returns the predicate's value: false after 10 ms without m_done, which runs the
        // limit check, and true once the destructor has set it, which ends the loop. The mutex is
        // released while waiting, so the destructor can get in.
        while (!m_wake.wait_for(lock, 10ms, [this] { return m_done; })) {
            // 1LL << 30 is 1073741824 bytes. Either limit alone is enough to end the process.
            if (std::chrono::steady_clock::now() > deadline || residentBytes() - startBytes > (1LL << 30)) {
                std::fprintf(stderr, "FAIL!  : %s did not end within 30 s and 1 GiB of memory\n", m_what.constData());
                std::fflush(stderr);
                // The guarded thread may be stuck in a system call, so a normal exit or an
                // exception could not end the run. _Exit skips destructors and exit handlers,
                // which is why stderr is flushed by hand beforehand.
                std::_Exit(1);
            }
        }
    }

    QByteArray m_what;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_done = false;
    // Declared last on purpose: members are initialised in order of declaration, and the thread
    // uses the mutex, the condition variable and m_done as soon as it runs.
    std::thread m_thread;
};

// The ways a settings file, or what stands in its place, can be found.
enum class Setup {
    NoFile,
    File,
    Fifo,
    // A link to a device that delivers bytes without end, so a reader without a size limit would
    // keep growing.
    LinkToDevZero,
    Folder,
    LinkToFile,
    LeftoverTemporary,
    // Needs root, since chown to a foreign user is refused otherwise; startAndExit skips the row
    // when not run as root.
    OtherOwner,
    // For prepare() this is the same as File. The odd folder name is made by startAndExit before
    // prepare() is called.
    NonUtf8AppData
};

// 40 and 15 differ from the 33 and 10 that a start shows without a usable file, so a test can tell
// stored values from defaults. The text is 34 bytes long.
const QByteArray storedValues("[Options]\nFontSz=40\nAutoCallTm=15\n");

// The stored values, padded with a comment to the given size.
QByteArray storedValuesOfSize(int size)
{
    // The 2 stands for the semicolon and the final newline. For 1 MiB that is 1048576 - 34 - 2 =
    // 1048540 filler bytes, and 34 + 1 + 1048540 + 1 gives 1048576 again. The size asked for must
    // be at least 36.
    return storedValues + ';' + QByteArray(size - int(storedValues.size()) - 2, 'x') + '\n';
}

// Takes the length from the array type, because a QByteArray built from a plain char pointer would
// stop at the first NUL byte. N - 1 drops the terminator the language adds, while a \0 written at
// the end of the literal stays.
template <std::size_t N> QByteArray bytes(const char (&text)[N])
{
    return QByteArray(text, int(N - 1));
}

// Puts at the path of a settings file what a row asks for.
bool prepare(Setup setup, const QByteArray &ini, const QByteArray &stored, mode_t mode)
{
    const QByteArray folder = ini.left(ini.lastIndexOf('/'));
    switch (setup) {
    case Setup::NoFile:
        return true;
    case Setup::File:
    case Setup::NonUtf8AppData:
        return putFile(ini, stored, mode);
    case Setup::Fifo:
        return ::mkfifo(ini.constData(), mode) == 0;
    case Setup::LinkToDevZero:
        return ::symlink("/dev/zero", ini.constData()) == 0;
    case Setup::Folder:
        return ::mkdir(ini.constData(), 0755) == 0;
    case Setup::LinkToFile:
        // The real file lives in a sibling of the settings folder. The link's target is relative
        // and resolves from the folder holding the link, so tst_ini/tst_ini.ini leads to
        // elsewhere/real.ini one level up.
        return ::mkdir((folder + "/../elsewhere").constData(), 0755) == 0
            && putFile(folder + "/../elsewhere/real.ini", stored, mode)
            && ::symlink("../elsewhere/real.ini", ini.constData()) == 0;
    case Setup::LeftoverTemporary:
        // A save killed halfway leaves the start of a new file beside the old.
        return putFile(ini, stored, mode) && putFile(ini + ".tmp", "[Options]\nFont", 0600);
    case Setup::OtherOwner:
        // 65534 is used as both user and group. The content is written first, while the file still
        // belongs to the test's own user.
        return putFile(ini, stored, mode) && ::chown(ini.constData(), 65534, 65534) == 0;
    }
    // Each enumerator returns within the switch, so this is reached just for a value outside the
    // enum.
    return false;
}

// Removes a folder and everything in it, whatever its names.
void removeTree(const QByteArray &path)
{
    // lstat keeps a link from being followed: the link itself is unlinked and its target is left
    // alone. A path that does not exist is simply skipped.
    struct stat st = {};
    if (::lstat(path.constData(), &st) != 0)
        return;
    if (S_ISDIR(st.st_mode)) {
        if (DIR *dir = ::opendir(path.constData())) {
            while (const dirent *entry = ::readdir(dir)) {
                const QByteArray name(entry->d_name);
                // Descending into "." or ".." would recurse without end or climb out of the tree.
                // The children go first because rmdir accepts only an empty folder.
                if (name != "." && name != "..")
                    removeTree(path + '/' + name);
            }
            ::closedir(dir);
        }
        ::rmdir(path.constData());
    } else {
        ::unlink(path.constData());
    }
}

} // namespace

// Lets Setup be stored in a QVariant, which the data columns and QFETCH need. The macro has to
// stand at global scope, outside the unnamed namespace, and before the first use as a column type.
Q_DECLARE_METATYPE(Setup)

// The settings file: its text rules, the reading and writing of one value,
// and what a start and an exit do with whatever is found at its place.
class TestIni : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    // Each call overwrites the same settings.ini in the shared m_dir, so rows do not pile up
    // files. The QFile is closed when the function returns, so the caller finds the content fully
    // written.
    QString fileWith(const QByteArray &content)
    {
        const QString path = m_dir.filePath(QStringLiteral("settings.ini"));
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            qFatal("cannot write the fixture");
        f.write(content);
        return path;
    }

    QByteArray contentOf(const QString &path)
    {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            return QByteArray();
        return f.readAll();
    }

private slots:
    // QTest runs this slot first and then calls reads() once per row. The default passed there is
    // 33, a value that no row stores, so an expected 33 means the key was not found or had no
    // value.
    void reads_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("expected");
        // The literal is split before FontSz because a hex escape takes as many hex digits as
        // follow: \xc3F would swallow the F.
        static const char raw[] = "\x01\xff\xfe[\x80Opt\x00ions]\n=\n\xc3"
                                  "FontSz=9";
        // The array contains a NUL byte, so its length comes from sizeof, less the terminator.
        const QByteArray junk(raw, sizeof raw - 1);
        QTest::newRow("value") << QByteArray("[Options]\nFontSz=40\n") << "FontSz"
                               << "40";
        QTest::newRow("CR LF lines") << QByteArray("[Options]\r\nFontSz=40\r\n") << "FontSz"
                                     << "40";
        QTest::newRow("missing section") << QByteArray("[Other]\nFontSz=40\n") << "FontSz"
                                         << "33";
        QTest::newRow("missing key") << QByteArray("[Options]\nAutoCallTm=5\n") << "FontSz"
                                     << "33";
        QTest::newRow("empty value") << QByteArray("[Options]\nFontSz=\n") << "FontSz"
                                     << "33";
        QTest::newRow("blanks around") << QByteArray("[ options ]\n  fontsz  =  41  \n") << "FontSz"
                                       << "41";
        QTest::newRow("case of key and section") << QByteArray("[OPTIONS]\nFONTSZ=42\n") << "FontSz"
                                                 << "42";
        QTest::newRow("quoted") << QByteArray("[Options]\nFontSz=\"43\"\n") << "FontSz"
                                << "43";
        QTest::newRow("first of repeated keys") << QByteArray("[Options]\nFontSz=44\nFontSz=45\n") << "FontSz"
                                                << "44";
        QTest::newRow("comment is no key") << QByteArray("[Options]\n;FontSz=46\n") << "FontSz"
                                           << "33";
        QTest::newRow("no section header") << QByteArray("FontSz=47\n") << "FontSz"
                                           << "33";
        QTest::newRow("binary junk") << junk << "FontSz"
                                     << "33";
        // 5000 digits are stored and 2047 come back: a long value is shortened, not rejected.
        QTest::newRow("value cut to the buffer") << "[Options]\nFontSz=" + QByteArray(5000, '7') + "\n"
                                                 << "FontSz" << QString(2047, QLatin1Char('7'));
        // The file has 10 + 1048546 + 11 = 1048567 bytes, 9 below 1 MiB. The key after the long
        // line must still be found.
        QTest::newRow("a line of nearly 1 MiB") << "[Options]\n" + QByteArray((1 << 20) - 30, 'x') + "\nFontSz=48\n"
                                                << "FontSz"
                                                << "48";
        // This row and the next three expect a NUL byte to act like a line end: a key may follow
        // it directly, and a value or a section header stops at it.
        QTest::newRow("NUL byte before the key") << bytes("[Options]\n\0FontSz=49\n") << "FontSz"
                                                 << "49";
        QTest::newRow("NUL byte ends the value") << bytes("[Options]\nFontSz=50\0 1\n") << "FontSz"
                                                 << "50";
        QTest::newRow("NUL byte ends the section's line") << bytes("[Options]\0\nFontSz=51\n") << "FontSz"
                                                          << "51";
        // The header is cut to "[Opt", so the key does not belong to Options and the default is
        // returned.
        QTest::newRow("NUL byte splits the section's name") << bytes("[Opt\0ions]\nFontSz=52\n") << "FontSz"
                                                            << "33";
    }
    void reads()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, key);
        QFETCH(QString, expected);
        QCOMPARE(ReadIni(fileWith(content), "Options", key, "33"), expected);
    }

    void missingFileGivesTheDefault()
    {
        // A file that does not exist is the ordinary first start, so the caller's default comes
        // back, even when that default is an empty string.
        QCOMPARE(ReadIni(m_dir.filePath("nothing.ini"), "Options", "FontSz", "33"), QStringLiteral("33"));
        QCOMPARE(ReadIni(m_dir.filePath("nothing.ini"), "Options", "FontSz", ""), QString());
    }

    void unreadableFileGivesEmptyNotTheDefault()
    {
        // A folder where the file should be cannot be read as one.
        const QString path = m_dir.filePath("folder.ini");
        QVERIFY(QDir().mkpath(path));
        // The empty result differs from the 33 a missing file would give, so a caller can tell a
        // place it must leave alone from one where a file may be created.
        QCOMPARE(ReadIni(path, "Options", "FontSz", "33"), QString());
        QVERIFY(!WriteIni(path, "Options", "FontSz", "40"));
    }

    // An empty "before" stands for no file at all, not for an empty file; writes() picks a
    // separate path for it.
    void writes_data()
    {
        QTest::addColumn<QByteArray>("before");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QByteArray>("after");
        QTest::newRow("new file") << QByteArray() << "FontSz"
                                  << "33" << QByteArray("[Options]\nFontSz=33\n");
        QTest::newRow("replaced in place, blanks dropped")
            << QByteArray("[Options]\nFontSz = 20\nAutoCallTm=5\n") << "FontSz"
            << "36" << QByteArray("[Options]\nFontSz=36\nAutoCallTm=5\n");
        // The section header keeps the spelling it had, while the key takes the spelling of the
        // caller.
        QTest::newRow("key of another case replaced") << QByteArray("[OPTIONS]\nfontsz=20\n") << "FontSz"
                                                      << "36" << QByteArray("[OPTIONS]\nFontSz=36\n");
        // The new key goes directly after the last filled line of its section, ahead of the blank
        // line that separates it from the next one.
        QTest::newRow("added at the end of its section")
            << QByteArray("[Options]\nFontSz=20\n\n[Other]\nx=1\n") << "AutoCallTm"
            << "12" << QByteArray("[Options]\nFontSz=20\nAutoCallTm=12\n\n[Other]\nx=1\n");
        QTest::newRow("section appended, other sections and comments kept")
            << QByteArray("; kept\n[Other]\nx=1\n# also kept\njunk line\n") << "FontSz"
            << "33" << QByteArray("; kept\n[Other]\nx=1\n# also kept\njunk line\n[Options]\nFontSz=33\n");
        // The last line has no line end, so one is added before the new section, and the added
        // lines follow the file's CR LF style.
        QTest::newRow("CR LF file stays CR LF") << QByteArray("[Other]\r\nx=1") << "FontSz"
                                                << "33" << QByteArray("[Other]\r\nx=1\r\n[Options]\r\nFontSz=33\r\n");
        QTest::newRow("commented key left alone") << QByteArray("[Options]\n;FontSz=1\n") << "FontSz"
                                                  << "2" << QByteArray("[Options]\n;FontSz=1\nFontSz=2\n");
        // Only the bytes up to the NUL count as the value: 20 becomes 36 and everything from the
        // first NUL on stays in place.
        QTest::newRow("NUL bytes kept where they were")
            << bytes("\0[Options]\nFontSz=20\0\0x\nAutoCallTm=5\0") << "FontSz"
            << "36" << bytes("\0[Options]\nFontSz=36\0\0x\nAutoCallTm=5\0");
        QTest::newRow("added after a closing NUL byte") << bytes("[Options]\nAutoCallTm=5\0") << "FontSz"
                                                        << "36" << bytes("[Options]\nAutoCallTm=5\0FontSz=36\n");
    }
    void writes()
    {
        QFETCH(QByteArray, before);
        QFETCH(QString, key);
        QFETCH(QString, value);
        QFETCH(QByteArray, after);
        const QString path = before.isEmpty() ? m_dir.filePath("fresh.ini") : fileWith(before);
        // Makes sure the "new file" row starts without a file. Later rows clear away what that row
        // created, and writeReplacesTheFileWhole needs this, as it expects settings.ini to be the
        // only file in m_dir.
        QFile::remove(m_dir.filePath("fresh.ini"));
        QVERIFY(WriteIni(path, "Options", key, value));
        QCOMPARE(contentOf(path), after);
        // Reading back closes the loop: the written text must also be found by the reader's own
        // rules.
        QCOMPARE(ReadIni(path, "Options", key, "default"), value);
    }

    void writeIntoMissingFolderFailsAndCreatesNothing()
    {
        const QString path = m_dir.filePath("no/such/folder/kalvex.ini");
        // Writing does not create parent folders; it reports failure instead.
        QVERIFY(!WriteIni(path, "Options", "FontSz", "33"));
        QVERIFY(!QFile::exists(path));
    }

    void writeReplacesTheFileWhole()
    {
        // The old file is swapped for a complete new one, so no reader ever
        // sees half of it and no temporary file is left behind.
        const QString path = fileWith("[Options]\nFontSz=20\n");
        QVERIFY(WriteIni(path, "Options", "FontSz", "52"));
        QCOMPARE(QDir(m_dir.path()).entryList(QDir::Files), QStringList {"settings.ini"});
        QCOMPARE(contentOf(path), QByteArray("[Options]\nFontSz=52\n"));
    }

    // What a save finds at the names of temporary files: a leftover of a
    // killed save is removed, what a running save holds and a folder are
    // kept, and none of them keeps the save from being written.
    void temporaryFileOfASave_data()
    {
        QTest::addColumn<QString>("found");
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<bool>("kept");
        // The rows fix which names count as temporary: the file's name plus .tmp, or plus .tmp-
        // and eight hex digits. The last row, with four digits, must be left alone.
        QTest::newRow("file left by a killed save") << "file" << QByteArray(".tmp-0123abcd") << false;
        QTest::newRow("file left by an earlier version") << "file" << QByteArray(".tmp") << false;
        QTest::newRow("a link left there") << "link" << QByteArray(".tmp-89abcdef") << false;
        QTest::newRow("held by a running save") << "locked" << QByteArray(".tmp-00000001") << true;
        QTest::newRow("a folder at the old name") << "folder" << QByteArray(".tmp") << true;
        QTest::newRow("a file of another name") << "file" << QByteArray(".tmp-0123") << true;
    }
    void temporaryFileOfASave()
    {
        QFETCH(QString, found);
        QFETCH(QByteArray, name);
        QFETCH(bool, kept);
        QTemporaryDir dir;
        const QByteArray folder = QFile::encodeName(dir.path());
        const QByteArray ini = folder + "/settings.ini";
        const QByteArray temporary = ini + name;
        QVERIFY(putFile(ini, storedValues));
        // Serves as the target of the link row. Its content is checked at the end, to show that a
        // save removed the link without writing through it.
        QVERIFY(putFile(folder + "/elsewhere", "kept"));
        if (found == QStringLiteral("link"))
            QCOMPARE(::symlink("elsewhere", temporary.constData()), 0);
        else if (found == QStringLiteral("folder"))
            QCOMPARE(::mkdir(temporary.constData(), 0755), 0);
        else
            QVERIFY(putFile(temporary, "[Options]\nFont"));
        // A flock belongs to the open file description, so this lock conflicts with one tried
        // through another open, even within the same process. The descriptor stays open across
        // both saves; closing it earlier would make the file look abandoned.
        const int held = found == QStringLiteral("locked") ? ::open(temporary.constData(), O_RDONLY | O_CLOEXEC) : -1;
        if (held >= 0)
            QCOMPARE(::flock(held, LOCK_EX), 0);

        // Twice: the first save's own temporary file blocks nothing either.
        QVERIFY(WriteIni(QFile::decodeName(ini), "Options", "FontSz", "44"));
        QVERIFY(WriteIni(QFile::decodeName(ini), "Options", "AutoCallTm", "16"));
        if (held >= 0)
            ::close(held);
        QCOMPARE(contentAt(ini), QByteArray("[Options]\nFontSz=44\nAutoCallTm=16\n"));
        QCOMPARE(contentAt(folder + "/elsewhere"), QByteArray("kept"));
        struct stat st = {};
        // lstat rather than stat, since the question is whether the name itself still exists, link
        // or not.
        QCOMPARE(::lstat(temporary.constData(), &st) == 0, kept);
        // settings.ini and elsewhere make two entries, and a kept temporary file makes three. Any
        // extra file left by the saves would raise the count.
        QCOMPARE(folderState(folder).size(), kept ? 3 : 2);
    }

    // The exit writes both settings in one replacement of the file: the
    // settings file's name is taken over once, so no moment holds one new
    // value beside one old.
    void theExitReplacesTheFileOnce()
    {
        KalvexFixture k;
        const QByteArray folder = QFile::encodeName(k.appData().path()) + "/tst_ini";
        QCOMPARE(::mkdir(folder.constData(), 0755), 0);
        QVERIFY(putFile(folder + "/tst_ini.ini", storedValues));
        // Non-blocking, so that the reading loop below ends once the queue is empty instead of
        // waiting for further events.
        const int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        QVERIFY(watch >= 0);
        // The folder is watched rather than the file, because a rename onto the name replaces the
        // file behind it. The watch starts after the fixture is written, so that write raises no
        // event.
        QVERIFY(::inotify_add_watch(watch, folder.constData(), IN_MOVED_TO | IN_CREATE | IN_CLOSE_WRITE) >= 0);
        {
            Watchdog watchdog("exit");
            frmMain *f = k.start();
            // Both settings change, so a program that saved them one by one would replace the file
            // twice.
            ui(f)->iFontSize->setEditText(QStringLiteral("44"));
            ui(f)->cboSec->setCurrentText(QStringLiteral("16"));
            ui(f)->mnuExit->trigger();
        }
        int replacements = 0;
        // The kernel packs events of varying length into the buffer, and they are read through a
        // cast pointer, so it must be aligned for the event struct.
        alignas(inotify_event) char buffer[4096];
        for (;;) {
            const ssize_t n = ::read(watch, buffer, sizeof buffer);
            if (n <= 0)
                break;
            for (ssize_t at = 0; at < n;) {
                const auto *event = reinterpret_cast<const inotify_event *>(buffer + at);
                // Events with len 0 carry no name. The name may be padded with NUL bytes, and
                // building a QByteArray from the pointer stops at the first one, so the comparison
                // sees just the name.
                if ((event->mask & IN_MOVED_TO) && event->len && QByteArray(event->name) == "tst_ini.ini")
                    ++replacements;
                // len includes the padding, so header plus len leads exactly to the next event.
                at += ssize_t(sizeof(inotify_event) + event->len);
            }
        }
        ::close(watch);
        // Writing the file in place would give 0 here, and a separate replacement for each setting
        // would give 2.
        QCOMPARE(replacements, 1);
        QCOMPARE(contentAt(folder + "/tst_ini.ini"), QByteArray("[Options]\nFontSz=44\nAutoCallTm=16\n"));
    }

    void pathBytesComeBackUnchanged_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("path");
        QTest::newRow("ASCII") << QByteArray("/home/caller/.config") << "/home/caller/.config";
        QTest::newRow("UTF-8") << QByteArray("/tmp/Caller \xc3\xa9t\xc3\xa9") << QString::fromUtf8("/tmp/Caller été");
        QTest::newRow("four-byte UTF-8") << QByteArray("/\xf0\x9f\x8e\xb1") << QString::fromUtf8("/\xf0\x9f\x8e\xb1");
        QTest::newRow("UTF-8 signature at the start")
            << QByteArray("\xef\xbb\xbf/x") << QChar(0xFEFF) + QStringLiteral("/x");
        // A byte that is not part of valid UTF-8 becomes the lone surrogate 0xDC00 plus the byte:
        // 0xE9 turns into U+DCE9. Valid text contains no lone surrogates, so the way back is
        // unambiguous.
        QTest::newRow("Latin-1") << QByteArray("/tmp/Caller \xe9t\xe9")
                                 << QStringLiteral("/tmp/Caller ") + QChar(0xDCE9) + QLatin1Char('t') + QChar(0xDCE9);
        QTest::newRow("cut sequence at the end")
            << QByteArray("/a\xe2\x82") << QStringLiteral("/a") + QChar(0xDCE2) + QChar(0xDC82);
        // These three bytes would decode to U+DCE9, which is also the escape for the single byte
        // E9. Accepting them as a character would give one byte back instead of three, so each is
        // escaped on its own.
        QTest::newRow("encoded surrogate")
            << QByteArray("/\xed\xb3\xa9") << QStringLiteral("/") + QChar(0xDCED) + QChar(0xDCB3) + QChar(0xDCA9);
        // A lax decoder would read C0 AF as a slash and so add a folder level to the path.
        QTest::newRow("overlong slash") << QByteArray("/\xc0\xaf")
                                        << QStringLiteral("/") + QChar(0xDCC0) + QChar(0xDCAF);
        QTest::newRow("past U+10FFFF") << QByteArray("\xf4\x90\x80\x80")
                                       << QString() + QChar(0xDCF4) + QChar(0xDC90) + QChar(0xDC80) + QChar(0xDC80);
        // The first four bytes are U+10080, stored as the pair D800 DC80, whose second half looks
        // like the escape for 0x80. The conversion back must take the pair as a whole and treat
        // just the following DC80 as an escape.
        QTest::newRow("escape after a pair ending like one")
            << QByteArray("\xf0\x90\x82\x80\x80") << QString::fromUtf8("\xf0\x90\x82\x80") + QChar(0xDC80);
    }
    void pathBytesComeBackUnchanged()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, path);
        QCOMPARE(mod_ini_Stuff::pathFromBytes(bytes), path);
        // Both directions are checked, since a path shown in Qt must lead back to the very same
        // bytes when the file is opened.
        QCOMPARE(mod_ini_Stuff::pathBytes(path), bytes);
    }

    void filesNeitherReadNorWritten_data()
    {
        QTest::addColumn<Setup>("setup");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<QString>("read");
        QTest::newRow("FIFO") << Setup::Fifo << 0644 << QByteArray() << "";
        QTest::newRow("link to /dev/zero") << Setup::LinkToDevZero << 0 << QByteArray() << "";
        // 1048577 bytes, one more than the size startAndExit still expects to be read and saved.
        QTest::newRow("over 1 MiB") << Setup::File << 0644 << storedValuesOfSize((1 << 20) + 1) << "";
        // Renaming a new file over the old one needs write permission on the folder, not on the
        // file, so the refusal has to come from a look at the file itself.
        QTest::newRow("read-only, read but not written") << Setup::File << 0444 << storedValues << "40";
    }
    void filesNeitherReadNorWritten()
    {
        QFETCH(Setup, setup);
        QFETCH(int, mode);
        QFETCH(QByteArray, stored);
        QFETCH(QString, read);
        QTemporaryDir dir;
        const QByteArray ini = QFile::encodeName(dir.filePath("settings.ini"));
        QVERIFY(prepare(setup, ini, stored, mode_t(mode)));
        // Taken after prepare(), so it records the prepared state. Comparing it afterwards catches
        // changed content, mode or owner as well as any file left behind.
        const QStringList before = folderState(QFile::encodeName(dir.path()));
        {
            // The row's name goes into the watchdog's message, since the process ends there before
            // QTest can report which row hung.
            Watchdog watchdog(QTest::currentDataTag());
            QCOMPARE(ReadIni(QFile::decodeName(ini), "Options", "FontSz", "33"), read);
            QVERIFY(!WriteIni(QFile::decodeName(ini), "Options", "FontSz", "44"));
        }
        QCOMPARE(folderState(QFile::encodeName(dir.path())), before);
    }

    // A whole run: what the start reads into the two controls, and what the
    // settings file holds after File > Exit.
    void startAndExit_data()
    {
        // An empty typedSize means the font size is not touched. With saved set to false the
        // folder must stay exactly as it was, and the "after" column is not looked at.
        QTest::addColumn<Setup>("setup");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<QString>("typedSize");
        QTest::addColumn<QString>("fontSize");
        QTest::addColumn<QString>("seconds");
        QTest::addColumn<bool>("saved");
        QTest::addColumn<QByteArray>("after");
        const QByteArray newSize("[Options]\nFontSz=44\nAutoCallTm=15\n");
        // Without a file the exit writes the defaults that the controls show, so the file exists
        // after the first run even though nothing was changed.
        QTest::newRow("no file yet") << Setup::NoFile << 0 << QByteArray() << ""
                                     << "33"
                                     << "10" << true << QByteArray("[Options]\nFontSz=33\nAutoCallTm=10\n");
        QTest::newRow("stored values, a new size") << Setup::File << 0600 << storedValues << "44"
                                                   << "40"
                                                   << "15" << true << newSize;
        QTest::newRow("NUL byte before the keys")
            << Setup::File << 0644 << bytes("[Options]\n\0FontSz=40\nAutoCallTm=15\n") << "44"
            << "40"
            << "15" << true << bytes("[Options]\n\0FontSz=44\nAutoCallTm=15\n");
        QTest::newRow("NUL bytes within and after the keys")
            << Setup::File << 0644 << bytes("[Options]\nFontSz=40\0;x\nAutoCallTm=15\n\0\0\0") << ""
            << "40"
            << "15" << true << bytes("[Options]\nFontSz=40\0;x\nAutoCallTm=15\n\0\0\0");
        // Exactly at the limit, so still read and saved. No size is typed, and the rewritten file
        // must match the old one byte for byte.
        QTest::newRow("file of 1 MiB") << Setup::File << 0644 << storedValuesOfSize(1 << 20) << ""
                                       << "40"
                                       << "15" << true << storedValuesOfSize(1 << 20);
        // One byte over the limit: the controls show the defaults, and these must not replace the
        // stored values at exit.
        QTest::newRow("file over 1 MiB") << Setup::File << 0644 << storedValuesOfSize((1 << 20) + 1) << "44"
                                         << "33"
                                         << "10" << false << QByteArray();
        QTest::newRow("FIFO") << Setup::Fifo << 0644 << QByteArray() << "44"
                              << "33"
                              << "10" << false << QByteArray();
        QTest::newRow("link to /dev/zero") << Setup::LinkToDevZero << 0 << QByteArray() << "44"
                                           << "33"
                                           << "10" << false << QByteArray();
        QTest::newRow("folder") << Setup::Folder << 0 << QByteArray() << "44"
                                << "33"
                                << "10" << false << QByteArray();
        // The values are read normally but the change cannot be stored. Of all the rows, this is
        // the one that expects a message box.
        QTest::newRow("read-only file") << Setup::File << 0444 << storedValues << "44"
                                        << "40"
                                        << "15" << false << QByteArray();
        QTest::newRow("file of another owner") << Setup::OtherOwner << 0640 << storedValues << "44"
                                               << "40"
                                               << "15" << true << newSize;
        QTest::newRow("temporary file left by a killed save")
            << Setup::LeftoverTemporary << 0644 << storedValues << "44"
            << "40"
            << "15" << true << newSize;
        QTest::newRow("link to a file elsewhere") << Setup::LinkToFile << 0640 << storedValues << "44"
                                                  << "40"
                                                  << "15" << true << newSize;
        QTest::newRow("AppData not valid UTF-8") << Setup::NonUtf8AppData << 0644 << storedValues << "44"
                                                 << "40"
                                                 << "15" << true << newSize;
    }
    void startAndExit()
    {
        QFETCH(Setup, setup);
        QFETCH(int, mode);
        QFETCH(QByteArray, stored);
        QFETCH(QString, typedSize);
        QFETCH(QString, fontSize);
        QFETCH(QString, seconds);
        QFETCH(bool, saved);
        QFETCH(QByteArray, after);
        if (setup == Setup::OtherOwner && ::geteuid() != 0)
            QSKIP("Only root can give a file another owner");

        KalvexFixture k;
        QByteArray appData = QFile::encodeName(k.appData().path());
        if (setup == Setup::NonUtf8AppData) {
            // "Caller été" in Latin-1: bytes that are no UTF-8.
            appData += "/Caller \xe9t\xe9";
            QCOMPARE(::mkdir(appData.constData(), 0755), 0);
            // Must happen before k.start(), so that the program finds the changed folder when it
            // starts.
            qputenv("AppData", appData);
        }
        // QCOMPARE and QVERIFY return from the function on failure, so the clean-up sits in a
        // destructor. Being declared after k, this object is destroyed first, while the fixture
        // still exists.
        struct RemoveAtEnd
        {
            QByteArray path;
            ~RemoveAtEnd() { removeTree(path); }
        } removeAtEnd {appData};
        const QByteArray folder = appData + "/tst_ini";
        const QByteArray ini = folder + "/tst_ini.ini";
        QCOMPARE(::mkdir(folder.constData(), 0755), 0);
        QVERIFY(prepare(setup, ini, stored, mode_t(mode)));
        // For the link row the content, mode and owner are checked on the real file, not on the
        // link that leads to it.
        const QByteArray file = setup == Setup::LinkToFile ? appData + "/elsewhere/real.ini" : ini;
        struct stat before = {};
        // False for the row without a file, which then has no earlier mode or owner to compare
        // with.
        const bool existed = ::stat(file.constData(), &before) == 0;
        const QStringList folderBefore = folderState(folder);

        {
            Watchdog watchdog(QTest::currentDataTag());
            frmMain *f = k.start();
            QCOMPARE(ui(f)->iFontSize->currentText(), fontSize);
            QCOMPARE(ui(f)->cboSec->currentText(), seconds);
            QCOMPARE(ui(f)->RTB2->Text().size(), 241);
            if (!typedSize.isEmpty())
                ui(f)->iFontSize->setEditText(typedSize);
            ui(f)->mnuExit->trigger();
            // Checked inside the watchdog's block, so an exit that hangs is caught as well.
            QVERIFY(hasEnded(f));
        }
        // A file the program may not write loses the change: it says so,
        // once. A place that was never the program's to take is left in
        // silence, as it was never read.
        if (setup == Setup::File && (mode & 0222) == 0) {
            // Reached with mode 0444, which shares no bit with 0222. A mode such as 0600 leaves
            // 0200 and takes the other branch.
            QCOMPARE(TestHooks::shownMessageBoxes().size(), 1);
            QCOMPARE(TestHooks::shownMessageBoxes().first().text,
                     QStringLiteral("Kalvex could not save its settings in %1: permission denied")
                         .arg(QString::fromLocal8Bit(ini)));
            QCOMPARE(TestHooks::shownMessageBoxes().first().icon, QMessageBox::Warning);
        } else {
            QVERIFY(TestHooks::shownMessageBoxes().isEmpty());
        }

        if (!saved) {
            QCOMPARE(folderState(folder), folderBefore);
            return;
        }
        QCOMPARE(contentAt(file), after);
        struct stat now = {};
        QCOMPARE(::stat(file.constData(), &now), 0);
        if (existed) {
            // A replacement is a new file with the attributes of its creator, so the old mode,
            // user and group have to be carried over to it.
            QCOMPARE(now.st_mode, before.st_mode);
            QCOMPARE(now.st_uid, before.st_uid);
            QCOMPARE(now.st_gid, before.st_gid);
        }
        // Nothing of the save is left beside the file, and a link stays a link.
        const QStringList state = folderState(folder);
        // Also proves that the .tmp file of the killed-save row is gone.
        QCOMPARE(state.size(), 1);
        // The blank after the name makes the match complete, so a name such as tst_ini.ini.tmp
        // would not pass.
        QVERIFY(state.first().startsWith(QStringLiteral("tst_ini.ini ")));
        if (setup == Setup::LinkToFile) {
            QVERIFY(state.first().endsWith(QStringLiteral(" -> ../elsewhere/real.ini")));
            // The folder of the real file must hold no remains of the save either.
            QCOMPARE(folderState(appData + "/elsewhere").size(), 1);
        }
    }
};

QTEST_MAIN(TestIni)
#include "tst_ini.moc"
