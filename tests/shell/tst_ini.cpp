/*
 * Pins down how ReadIni and WriteIni treat an ini file, from ordinary settings to broken input.
 * Table rows supply the file's bytes, a key and the outcome. fileWith puts the bytes on disk, the
 * call under test runs on that path, and the returned value or the bytes fetched by contentOf are
 * compared. The tests share one temporary folder for the object's whole life, so a file left by
 * one is still there for the next, and writeReplacesTheFileWhole depends on that folder's
 * contents.
 */
#include "shell/iniText.h"
#include "shell/mod_ini_Stuff.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using mod_ini_Stuff::ReadIni;
using mod_ini_Stuff::WriteIni;

class TestIni : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    QString fileWith(const QByteArray &content)
    {
        // The name is the same for each call, and Truncate drops the old bytes, so a row sees
        // nothing of the row before it. A path returned earlier now leads to the new content.
        const QString path = m_dir.filePath(QStringLiteral("settings.ini"));
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            qFatal("cannot write the fixture");
        // The bytes reach the disk when f is destroyed on return, before the caller can use the
        // path.
        f.write(content);
        return path;
    }

    // An unopenable file and an empty one both come back as an empty array, so an empty result
    // alone does not prove that the file exists.
    QByteArray contentOf(const QString &path)
    {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            return QByteArray();
        return f.readAll();
    }

private slots:
    void reads_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("expected");
        // The literal is split after \xc3 because a hex escape takes in all the hex digits that
        // follow, and the F of FontSz is one.
        static const char raw[] = "\x01\xff\xfe[\x80Opt\x00ions]\n=\n\xc3"
                                  "FontSz=9";
        // The length comes from sizeof, less the closing NUL, because the data holds a NUL of its
        // own at which a C string would end.
        const QByteArray junk(raw, sizeof raw - 1);
        QTest::newRow("value") << QByteArray("[Options]\nFontSz=40\n") << "FontSz"
                               << "40";
        QTest::newRow("CR LF lines") << QByteArray("[Options]\r\nFontSz=40\r\n") << "FontSz"
                                     << "40";
        QTest::newRow("missing section") << QByteArray("[Other]\nFontSz=40\n") << "FontSz"
                                         << "33";
        QTest::newRow("missing key") << QByteArray("[Options]\nAutoCallTm=5\n") << "FontSz"
                                     << "33";
        // A key that is present with nothing after the equals sign counts as missing and yields
        // the default.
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
        // Of 5000 digits only the first 2047 come back: a long value is shortened, not refused.
        QTest::newRow("value cut to the buffer") << "[Options]\nFontSz=" + QByteArray(5000, '7') + "\n"
                                                 << "FontSz" << QString(2047, QLatin1Char('7'));
        // The line of 1048576 bytes has no equals sign and must be passed over whole, so that the
        // key after it is still found.
        QTest::newRow("a 1 MB line") << "[Options]\n" + QByteArray(1 << 20, 'x') + "\nFontSz=48\n"
                                     << "FontSz"
                                     << "48";
    }
    void reads()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, key);
        QFETCH(QString, expected);
        // Rows that expect 33 expect the fallback. The values meant to be found all differ from
        // 33, so a default cannot pass for a successful read.
        QCOMPARE(ReadIni(fileWith(content), "Options", key, "33"), expected);
    }

    void missingFileGivesTheDefault()
    {
        QCOMPARE(ReadIni(m_dir.filePath("nothing.ini"), "Options", "FontSz", "33"), QStringLiteral("33"));
        QCOMPARE(ReadIni(m_dir.filePath("nothing.ini"), "Options", "FontSz", ""), QString());
    }

    // An absent file yields the caller's default, but a path that exists and cannot be read yields
    // an empty string, so callers can tell the two apart.
    void unreadableFileGivesEmptyNotTheDefault()
    {
        // A folder where the file should be cannot be read as one.
        const QString path = m_dir.filePath("folder.ini");
        QVERIFY(QDir().mkpath(path));
        QCOMPARE(ReadIni(path, "Options", "FontSz", "33"), QString());
        QVERIFY(!WriteIni(path, "Options", "FontSz", "40"));
    }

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
        // The key takes the caller's spelling, while the section header keeps the one in the file.
        QTest::newRow("key of another case replaced") << QByteArray("[OPTIONS]\nfontsz=20\n") << "FontSz"
                                                      << "36" << QByteArray("[OPTIONS]\nFontSz=36\n");
        // The new key goes before the blank line, which stays as the separator from the next
        // section.
        QTest::newRow("added at the end of its section")
            << QByteArray("[Options]\nFontSz=20\n\n[Other]\nx=1\n") << "AutoCallTm"
            << "12" << QByteArray("[Options]\nFontSz=20\nAutoCallTm=12\n\n[Other]\nx=1\n");
        QTest::newRow("section appended, other sections and comments kept")
            << QByteArray("; kept\n[Other]\nx=1\n# also kept\njunk line\n") << "FontSz"
            << "33" << QByteArray("; kept\n[Other]\nx=1\n# also kept\njunk line\n[Options]\nFontSz=33\n");
        // The last line has no line end here, so one must be added before the new section, in the
        // CR LF style of the rest.
        QTest::newRow("CR LF file stays CR LF") << QByteArray("[Other]\r\nx=1") << "FontSz"
                                                << "33" << QByteArray("[Other]\r\nx=1\r\n[Options]\r\nFontSz=33\r\n");
        QTest::newRow("commented key left alone") << QByteArray("[Options]\n;FontSz=1\n") << "FontSz"
                                                  << "2" << QByteArray("[Options]\n;FontSz=1\nFontSz=2\n");
    }
    void writes()
    {
        QFETCH(QByteArray, before);
        QFETCH(QString, key);
        QFETCH(QString, value);
        QFETCH(QByteArray, after);
        const QString path = before.isEmpty() ? m_dir.filePath("fresh.ini") : fileWith(before);
        // Makes the "new file" row start without a file. The rows after it also remove what it
        // wrote, which matters because writeReplacesTheFileWhole expects settings.ini to be the
        // only file in the folder.
        QFile::remove(m_dir.filePath("fresh.ini"));
        QVERIFY(WriteIni(path, "Options", key, value));
        QCOMPARE(contentOf(path), after);
        // The fallback "default" is no row's value, so equality shows that the key was really
        // found.
        QCOMPARE(ReadIni(path, "Options", key, "default"), value);
    }

    void writeIntoMissingFolderFailsAndCreatesNothing()
    {
        const QString path = m_dir.filePath("no/such/folder/kalvex.ini");
        QVERIFY(!WriteIni(path, "Options", "FontSz", "33"));
        QVERIFY(!QFile::exists(path));
    }

    void writeReplacesTheFileWhole()
    {
        // The old file is swapped for a complete new one, so no reader ever
        // sees half of it and no temporary file is left behind.
        const QString path = fileWith("[Options]\nFontSz=20\n");
        QVERIFY(WriteIni(path, "Options", "FontSz", "52"));
        // QDir::Files leaves out directories, so the folder.ini made by an earlier test does not
        // disturb the count.
        QCOMPARE(QDir(m_dir.path()).entryList(QDir::Files), QStringList {"settings.ini"});
        QCOMPARE(contentOf(path), QByteArray("[Options]\nFontSz=52\n"));
    }
};

// A QCoreApplication is enough here, so the test runs without a display.
QTEST_GUILESS_MAIN(TestIni)
#include "tst_ini.moc"
