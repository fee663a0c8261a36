// SPDX-License-Identifier: GPL-3.0-or-later
// Loading a module: a file cut short, a file that is no library, another
// library in the module's place, a module of another build and a missing
// file are refused before they are used, with the reason in the caller's
// words; the file checked is the file loaded.
#include "modules/moduleFile.h"
#include "modules/programModule.h"
#include "printing/printEntry.h"
#include "voice/moduleVoice.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

#include <dlfcn.h>
#include <elf.h>
#include <link.h>

#include <cstring>

namespace {

// A file that can't be opened gives the same empty array as an empty file, so callers can't tell
// the two apart from the result. initTestCase has made sure that the voice and print modules exist
// before the tables read them here.
QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Runs the header check on bytes in memory, so a changed module needs no file of its own. The
// check asks for each piece through the reader and is told the full size separately.
ModuleFile::Fault faultOf(const QByteArray &bytes)
{
    return ModuleFile::checkHeaders(
        [&bytes](quint64 offset, quint64 length) {
            // The offset is compared unsigned, before the cast: one near the top of the 64-bit
            // range would turn negative as a qsizetype, and mid() would then answer from the start
            // of the array. A read across the end comes back short: of 100 bytes, 64 asked for at
            // offset 90 give 10.
            return offset > quint64(bytes.size()) ? QByteArray() : bytes.mid(qsizetype(offset), qsizetype(length));
        },
        bytes.size());
}

// The type of value decides how many bytes are overwritten, which is why callers cast to the
// field's own ELF type: a plain int put into a two-byte ElfW(Half) would run over the next field.
// The caller keeps offset plus that size within the array.
template <typename T> void put(QByteArray *bytes, quint64 offset, T value)
{
    // data() detaches an array that shares its bytes, so the module a copy was made from stays as
    // it was. memcpy also allows an offset that isn't aligned for T.
    std::memcpy(bytes->data() + offset, &value, sizeof value);
}

// The bytes must hold at least a whole ELF header, 64 bytes on a 64-bit machine; the length is not
// looked at here.
ElfW(Ehdr) headerOf(const QByteArray &bytes)
{
    ElfW(Ehdr) header;
    std::memcpy(&header, bytes.constData(), sizeof header);
    return header;
}

// The offset of the first program header of type, or 0.
quint64 segmentOf(const QByteArray &bytes, quint32 type)
{
    const ElfW(Ehdr) header = headerOf(bytes);
    for (quint64 i = 0; i < header.e_phnum; ++i) {
        // With the table at 64 and entries of 56 bytes, entry 2 is at 64 + 2 * 56 = 176. The step
        // is the size of the structure and not the header's e_phentsize, so this is for an
        // undamaged module.
        const quint64 at = header.e_phoff + i * sizeof(ElfW(Phdr));
        ElfW(Phdr) segment;
        std::memcpy(&segment, bytes.constData() + at, sizeof segment);
        if (segment.p_type == type)
            return at;
    }
    // 0 can stand for "none" because the ELF header itself lies at the start of the file.
    return 0;
}

// The folders beside a library that the loader looks in first when it
// searches for one by name, on this machine's kind: glibc-hwcaps/ and the
// older hardware-capability folders, alone and nested in the order it
// nests them.
QStringList loaderSubfolders()
{
    // The names of several processor families stand together; those of another machine are merely
    // folders the loader passes over.
    QStringList folders = {QStringLiteral("glibc-hwcaps/x86-64-v2"), QStringLiteral("glibc-hwcaps/x86-64-v3"),
                           QStringLiteral("glibc-hwcaps/x86-64-v4"), QStringLiteral("glibc-hwcaps/power9"),
                           QStringLiteral("glibc-hwcaps/power10"),   QStringLiteral("glibc-hwcaps/z13"),
                           QStringLiteral("glibc-hwcaps/z14")};
    const QStringList legacy = {QStringLiteral("tls"),      QStringLiteral("haswell"), QStringLiteral("xeon_phi"),
                                QStringLiteral("avx512_1"), QStringLiteral("x86_64"),  QStringLiteral("i686"),
                                QStringLiteral("sse2"),     QStringLiteral("aarch64"), QStringLiteral("asimd")};
    // Each bit of set picks one of the nine names, so the loop runs through 1 to 511. Sets of more
    // than three names are skipped, which leaves 9 + 36 + 84 = 129 nested folders besides the
    // seven above.
    for (int set = 1; set < (1 << legacy.size()); ++set) {
        if (qPopulationCount(quint32(set)) > 3)
            continue;
        QStringList nested;
        // The lowest bit comes first, so the order of legacy is the order of nesting: set 17 has
        // bits 0 and 4 and gives tls/x86_64. Reordering the list would change the paths.
        for (int i = 0; i < legacy.size(); ++i) {
            if (set & (1 << i))
                nested << legacy.at(i);
        }
        folders << nested.join(QLatin1Char('/'));
    }
    return folders;
}

} // namespace

Q_DECLARE_METATYPE(ModuleFile::Fault)

class TestProgramModule : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;

    // Writes the first size bytes of from, or all of them when size is negative, under name in the
    // shared folder, and returns the new path, or an empty string when writing fails. A file of
    // that name is replaced; a subfolder in name must exist already. A size beyond the end copies
    // the whole file.
    QString copy(const QString &from, const QString &name, qint64 size = -1)
    {
        QByteArray bytes = contents(from);
        if (size >= 0)
            bytes.truncate(qsizetype(size));
        const QString to = m_dir.filePath(name);
        QFile out(to);
        if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(bytes) != bytes.size())
            return QString();
        // out is closed, and so flushed, as the function returns, before the caller can open the
        // copy.
        return to;
    }

private slots:
    // Qt Test runs this first and skips the tests if it fails.
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QVERIFY(QFile::exists(QStringLiteral(KALVEX_VOICE_MODULE_PATH)));
        QVERIFY(QFile::exists(QStringLiteral(KALVEX_PRINT_MODULE_PATH)));
    }

    // The sizes must stay below those of the modules, or the copy would be whole and rightly pass
    // the check.
    void aModuleCutShortIsRefusedBeforeLoading_data()
    {
        QTest::addColumn<QString>("module");
        QTest::addColumn<qint64>("size");
        const QString voice = QStringLiteral(KALVEX_VOICE_MODULE_PATH);
        const QString print = QStringLiteral(KALVEX_PRINT_MODULE_PATH);
        QTest::newRow("voice, 64 bytes") << voice << qint64(64);
        QTest::newRow("voice, 4 KB") << voice << qint64(4096);
        QTest::newRow("voice, 20 KB") << voice << qint64(20 * 1024);
        QTest::newRow("voice, 60 KB") << voice << qint64(60 * 1024);
        QTest::newRow("voice, 100 KB") << voice << qint64(100 * 1024);
        // One missing byte shows only if something the headers describe reaches to the very end of
        // the file.
        QTest::newRow("voice, all but its last byte") << voice << QFileInfo(voice).size() - 1;
        QTest::newRow("print, 20 KB") << print << qint64(20 * 1024);
        QTest::newRow("print, half") << print << QFileInfo(print).size() / 2;
    }

    void aModuleCutShortIsRefusedBeforeLoading()
    {
        QFETCH(QString, module);
        QFETCH(qint64, size);
        // The 20 KB rows of both modules share the name cut-20480.so; the later copy replaces the
        // earlier one.
        const QString path = copy(module, QStringLiteral("cut-%1.so").arg(size), size);
        QVERIFY(!path.isEmpty());
        QCOMPARE(ModuleFile::check(path), ModuleFile::Fault::CutShort);
        QString failure;
        // The voice rows ask for the print entry too. That makes no difference while the file is
        // refused for its length, and the message checked next shows that this was the reason.
        QVERIFY(!ProgramModule::resolveFile(path, KALVEX_PRINT_ENTRY, &failure));
        QVERIFY2(failure.contains(QStringLiteral("is damaged (it is cut short)")), qPrintable(failure));
        QVERIFY2(failure.contains(QFileInfo(path).fileName()), qPrintable(failure));
    }

    void whatIsNotTheModuleIsNamedForWhatItIs_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("failure");
        QTest::newRow("a text file") << QByteArray("FontSz=33\n") << QStringLiteral("is not a program library");
        QTest::newRow("empty") << QByteArray() << QStringLiteral("is not a program library");
        // These bytes are a sound library, so the header check has nothing against them; the
        // refusal has to come from asking for the voice entry.
        QTest::newRow("another library in its place") << contents(QStringLiteral(KALVEX_PRINT_MODULE_PATH))
                                                      << QStringLiteral("is not the part of Kalvex it should be");
    }

    void whatIsNotTheModuleIsNamedForWhatItIs()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, failure);
        // The row's name in the file name gives each row a file of its own, so no row rewrites one
        // that an earlier row tried to load.
        const QString path = m_dir.filePath(QStringLiteral("not-it-%1.so").arg(QTest::currentDataTag()));
        QFile out(path);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(bytes);
        // Closing flushes the bytes; without it the module check could find the file still empty.
        out.close();
        QString why;
        QVERIFY(!ProgramModule::resolveFile(path, KALVEX_VOICE_ENTRY, &why));
        QVERIFY2(why.contains(failure), qPrintable(why));
        QVERIFY2(!why.contains(QStringLiteral("Unknown error")), qPrintable(why));
    }

    // Relies on no other test putting a libkalvex_voice.so straight into the shared folder.
    void aMissingModuleIsNamed()
    {
        QString why;
        QVERIFY(!ProgramModule::resolveFile(m_dir.filePath(QStringLiteral("libkalvex_voice.so")), KALVEX_VOICE_ENTRY,
                                            &why));
        QVERIFY2(why.contains(QStringLiteral("libkalvex_voice.so")), qPrintable(why));
        QVERIFY2(why.contains(QStringLiteral("is missing")), qPrintable(why));
    }

    void aWholeModuleLoads()
    {
        const QString path = copy(QStringLiteral(KALVEX_PRINT_MODULE_PATH), QStringLiteral("libkalvex_print.so"));
        QCOMPARE(ModuleFile::check(path), ModuleFile::Fault::None);
        QCOMPARE(ModuleFile::check(QStringLiteral(KALVEX_VOICE_MODULE_PATH)), ModuleFile::Fault::None);
        QString why;
        QVERIFY2(ProgramModule::resolveFile(path, KALVEX_PRINT_ENTRY, &why), qPrintable(why));
        // The voice module needs nothing from the executable (this test's
        // exports nothing): it loads anywhere.
        QVERIFY2(ProgramModule::resolveFile(QStringLiteral(KALVEX_VOICE_MODULE_PATH), KALVEX_VOICE_ENTRY, &why),
                 qPrintable(why));
    }

    // A whole module beside the program, and in each folder where the loader
    // would look first something else of the same name: what is loaded is
    // the file that was checked.
    void theFileCheckedIsTheFileLoaded_data()
    {
        QTest::addColumn<QString>("module");
        QTest::addColumn<QByteArray>("symbol");
        QTest::addColumn<QString>("copyOf");
        QTest::addColumn<qint64>("size");
        const QString voice = QStringLiteral(KALVEX_VOICE_MODULE_PATH);
        const QString print = QStringLiteral(KALVEX_PRINT_MODULE_PATH);
        // copyOf and size describe what goes into the loader's folders, not the module under test.
        // A whole library of the other kind would load but lack the entry; half a file would not
        // load.
        QTest::newRow("print, another library in the folders")
            << print << QByteArray(KALVEX_PRINT_ENTRY) << voice << qint64(-1);
        QTest::newRow("voice, another library in the folders")
            << voice << QByteArray(KALVEX_VOICE_ENTRY) << print << qint64(-1);
        QTest::newRow("voice, half of it in the folders")
            << voice << QByteArray(KALVEX_VOICE_ENTRY) << voice << QFileInfo(voice).size() / 2;
        QTest::newRow("print, half of it in the folders")
            << print << QByteArray(KALVEX_PRINT_ENTRY) << print << QFileInfo(print).size() / 2;
    }

    void theFileCheckedIsTheFileLoaded()
    {
        QFETCH(QString, module);
        QFETCH(QByteArray, symbol);
        QFETCH(QString, copyOf);
        QFETCH(qint64, size);
        // A fresh folder for each row: QFile::copy and QFile::link below both fail if the name is
        // taken.
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString name = QFileInfo(module).fileName();
        const QString other = folder.filePath(QStringLiteral("other.so"));
        {
            QByteArray bytes = contents(copyOf);
            if (size >= 0)
                bytes.truncate(qsizetype(size));
            QFile out(other);
            QVERIFY(out.open(QIODevice::WriteOnly) && out.write(bytes) == bytes.size());
        }
        // All the folders link to the one file other.so, under the module's name, so the bytes are
        // written once.
        for (const QString &sub : loaderSubfolders()) {
            QVERIFY(QDir(folder.path()).mkpath(sub));
            QVERIFY(QFile::link(other, folder.filePath(sub + QLatin1Char('/') + name)));
        }
        const QString path = folder.filePath(name);
        QVERIFY(QFile::copy(module, path));
        QString why;
        const QFunctionPointer entry = ProgramModule::resolveFile(path, symbol.constData(), &why);
        QVERIFY2(entry, qPrintable(why));
        // The entry lies in the file checked.
        Dl_info where = {};
        QVERIFY(dladdr(reinterpret_cast<void *>(entry), &where));
        // Canonical paths follow links: a module loaded from one of the folders would resolve to
        // other.so and fail here, while a temporary folder reached through a link still compares
        // equal.
        QCOMPARE(QFileInfo(QString::fromLocal8Bit(where.dli_fname)).canonicalFilePath(),
                 QFileInfo(path).canonicalFilePath());
    }

    // A module made with other interfaces (another version of the program)
    // is named as such and not used.
    void aModuleOfAnotherBuildIsRefused()
    {
        // A subfolder lets the file keep the name of the program's module without overwriting the
        // copy aWholeModuleLoads made, which may still be mapped into this process.
        QVERIFY(QDir(m_dir.path()).mkpath(QStringLiteral("other")));
        const QString path
            = copy(QStringLiteral(KALVEX_OTHER_BUILD_MODULE_PATH), QStringLiteral("other/libkalvex_print.so"));
        QVERIFY(!path.isEmpty());
        // The headers are in order, so the refusal below rests on what its kalvexModuleAbi
        // answers, "0.0-another-build".
        QCOMPARE(ModuleFile::check(path), ModuleFile::Fault::None);
        QString why;
        QVERIFY(!ProgramModule::resolveFile(path, KALVEX_PRINT_ENTRY, &why));
        QVERIFY2(why.contains(QStringLiteral("is from another version of Kalvex: install Kalvex again")),
                 qPrintable(why));
        QVERIFY2(why.contains(QStringLiteral("libkalvex_print.so")), qPrintable(why));
        // The program's own module still loads after it.
        QVERIFY2(ProgramModule::resolveFile(QStringLiteral(KALVEX_PRINT_MODULE_PATH), KALVEX_PRINT_ENTRY, &why),
                 qPrintable(why));
    }

    // Headers that point outside the file, as a damaged or hostile file has
    // them, read from a whole module's bytes changed in one place.
    void headersPointingOutsideTheFileAreRefused_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<ModuleFile::Fault>("fault");
        const QByteArray whole = contents(QStringLiteral(KALVEX_PRINT_MODULE_PATH));
        QVERIFY(whole.size() > 20 * 1024);
        const ElfW(Ehdr) header = headerOf(whole);
        // Each row gets its own copy of the whole module with one change made to it; whole is
        // never written to.
        const auto changed = [&](auto change) {
            QByteArray bytes = whole;
            change(&bytes);
            return bytes;
        };
        const quint64 load = segmentOf(whole, PT_LOAD);
        QVERIFY(load);
        QTest::newRow("whole") << whole << ModuleFile::Fault::None;
        QTest::newRow("program headers past the end")
            << changed([&](QByteArray *b) { put(b, offsetof(ElfW(Ehdr), e_phoff), ElfW(Off)(whole.size())); })
            << ModuleFile::Fault::CutShort;
        // On a 64-bit machine the offset is 2^64 - 9. Adding the length of ten headers, 560 bytes,
        // wraps round to 551, which looks like a place inside the file, so a plain sum compared
        // with the size would let it through.
        QTest::newRow("program headers at the top of the address space")
            << changed([&](QByteArray *b) { put(b, offsetof(ElfW(Ehdr), e_phoff), ~ElfW(Off)(0) - 8); })
            << ModuleFile::Fault::CutShort;
        // 65535 headers of 56 bytes take 3669960 bytes, so the row holds for a module smaller than
        // that.
        QTest::newRow("more program headers than the file holds")
            << changed([&](QByteArray *b) { put(b, offsetof(ElfW(Ehdr), e_phnum), ElfW(Half)(0xffff)); })
            << ModuleFile::Fault::CutShort;
        // The table starts inside the file, but its first header already runs over the end.
        QTest::newRow("section table past the end")
            << changed([&](QByteArray *b) { put(b, offsetof(ElfW(Ehdr), e_shoff), ElfW(Off)(whole.size() - 8)); })
            << ModuleFile::Fault::CutShort;
        QTest::newRow("more sections than the file holds")
            << changed([&](QByteArray *b) { put(b, offsetof(ElfW(Ehdr), e_shnum), ElfW(Half)(header.e_shnum + 40)); })
            << ModuleFile::Fault::CutShort;
        QTest::newRow("a loadable segment past the end") << changed([&](QByteArray *b) {
            put(b, load + offsetof(ElfW(Phdr), p_filesz), ElfW(Xword)(whole.size()) * 2);
        }) << ModuleFile::Fault::CutShort;
        // 64 + (2^64 - 33) wraps round to 31, an end that seems to lie well within the file.
        QTest::newRow("a loadable segment whose end wraps around") << changed([&](QByteArray *b) {
            put(b, load + offsetof(ElfW(Phdr), p_offset), ElfW(Off)(64));
            put(b, load + offsetof(ElfW(Phdr), p_filesz), ~ElfW(Xword)(0) - 32);
        }) << ModuleFile::Fault::CutShort;
        // The last section is made one that occupies bytes in the file, since an SHT_NOBITS
        // section has a size but no bytes there. With the size of the whole file, it ends past the
        // end from any offset above 0.
        QTest::newRow("a section past the end") << changed([&](QByteArray *b) {
            const quint64 last = header.e_shoff + quint64(header.e_shnum - 1) * sizeof(ElfW(Shdr));
            put(b, last + offsetof(ElfW(Shdr), sh_type), ElfW(Word)(SHT_PROGBITS));
            put(b, last + offsetof(ElfW(Shdr), sh_size), ElfW(Xword)(whole.size()));
        }) << ModuleFile::Fault::CutShort;
        QTest::newRow("an executable, not a library")
            << changed([&](QByteArray *b) { put(b, offsetof(ElfW(Ehdr), e_type), ElfW(Half)(ET_EXEC)); })
            << ModuleFile::Fault::NotLibrary;
        QTest::newRow("another word size")
            << changed([&](QByteArray *b) { (*b)[EI_CLASS] = char(ELFCLASS32); }) << ModuleFile::Fault::NotLibrary;
        QTest::newRow("odd program header size")
            << changed([&](QByteArray *b) { put(b, offsetof(ElfW(Ehdr), e_phentsize), ElfW(Half)(1)); })
            << ModuleFile::Fault::NotLibrary;
        // The magic is still there in the first 40 bytes, so this counts as a library cut short,
        // unlike the empty file, which is no library.
        QTest::newRow("ELF header cut short") << whole.left(40) << ModuleFile::Fault::CutShort;
        QTest::newRow("no ELF magic") << changed([&](QByteArray *b) { (*b)[1] = 'X'; })
                                      << ModuleFile::Fault::NotLibrary;
        // Cut at every sixteenth of its size: never whole.
        for (int part = 1; part < 16; ++part) {
            // Multiplied before it is divided, to lose no more than the last fraction: of 40000
            // bytes, part 3 keeps 7500.
            QTest::addRow("cut at %d/16", part) << whole.left(whole.size() * part / 16) << ModuleFile::Fault::CutShort;
        }
    }

    void headersPointingOutsideTheFileAreRefused()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(ModuleFile::Fault, fault);
        QCOMPARE(faultOf(bytes), fault);
    }

    // Any bytes of the headers changed at random: the check answers without
    // reading outside what it was given, and a file cut short never passes.
    void randomlyDamagedHeadersAreCheckedSafely()
    {
        const QByteArray whole = contents(QStringLiteral(KALVEX_PRINT_MODULE_PATH));
        const ElfW(Ehdr) header = headerOf(whole);
        // Damage is kept to the stretch up to the end of the program headers: with ten of them at
        // 64, the first 624 bytes. The ELF header is covered wherever that table lies.
        const qsizetype headerBytes
            = qsizetype(qMax<quint64>(header.e_phoff + header.e_phnum * sizeof(ElfW(Phdr)), sizeof header));
        // A fixed seed gives the same 2000 rounds on each run, so a failure can be repeated.
        QRandomGenerator random(27);
        for (int round = 0; round < 2000; ++round) {
            QByteArray bytes = whole;
            // One to seven bytes are written; a byte may be hit twice or get the value it had, so
            // a round can leave the headers unchanged.
            for (int flips = random.bounded(1, 8); flips > 0; --flips)
                bytes[random.bounded(headerBytes)] = char(random.bounded(256));
            // About half the rounds also cut the file, to anything from 0 bytes to one short of
            // whole. In the others the check merely has to return, whatever it answers.
            const qsizetype cut = random.bounded(2) ? random.bounded(whole.size()) : whole.size();
            bytes.truncate(cut);
            const ModuleFile::Fault fault = faultOf(bytes);
            if (cut < whole.size() && fault == ModuleFile::Fault::None) {
                // Only a file whose headers no longer reach past the cut may pass.
                const ElfW(Ehdr) changed = headerOf(bytes);
                // Damage to e_shoff or e_shnum can move or shrink the section table until it fits
                // the shortened file, so a pass is allowed, provided the table really ends at or
                // before the cut.
                QVERIFY(changed.e_shoff + changed.e_shnum * sizeof(ElfW(Shdr)) <= quint64(cut));
            }
        }
    }
};

// Runs with a QCoreApplication and no GUI, so the tests need no display.
QTEST_GUILESS_MAIN(TestProgramModule)
#include "tst_programmodule.moc"
