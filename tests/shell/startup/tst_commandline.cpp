// SPDX-License-Identifier: GPL-3.0-or-later
#include "productInfo.h"
#include "shell/startup/commandLine.h"

#include <QTest>

#include <vector>

// The command line: only --help and --version answer, the first of them
// decides, and every other argument starts the program as if none were given.
class TestCommandLine : public QObject
{
    Q_OBJECT

private slots:
    // A null expected string means no answer, so the program would start normally. The other
    // expected strings are only the beginning of the answer: answer() compares prefixes.
    void answer_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("answer");
        const QString version = QStringLiteral("%1 %2\n").arg(ProductInfo::name, ProductInfo::version);
        const QString usage = QStringLiteral("Usage: kalvex\n") + version;
        QTest::newRow("none") << QStringList {} << QString();
        QTest::newRow("version") << QStringList {"--version"} << version;
        QTest::newRow("help") << QStringList {"--help"} << usage;
        QTest::newRow("after others") << QStringList {"game.ini", "--version"} << version;
        QTest::newRow("version first") << QStringList {"--version", "--help"} << version;
        QTest::newRow("help first") << QStringList {"--help", "--version"} << usage;
        QTest::newRow("unknown option") << QStringList {"--fullscreen"} << QString();
        QTest::newRow("short forms") << QStringList {"-h", "-v", "-V"} << QString();
        QTest::newRow("other case") << QStringList {"--Help", "--VERSION"} << QString();
        QTest::newRow("with a value") << QStringList {"--help=all", "--version=1"} << QString();
        QTest::newRow("empty") << QStringList {""} << QString();
    }

    void answer()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, answer);
        // The first entry stands for the program's own name, so the row's arguments begin at
        // argv[1].
        std::vector<QByteArray> bytes {QByteArrayLiteral("kalvex")};
        for (const QString &a : arguments)
            bytes.push_back(a.toUtf8());
        // These pointers borrow from bytes, which must stay alive and unchanged until the call
        // returns.
        std::vector<const char *> argv;
        for (const QByteArray &b : bytes)
            argv.push_back(b.constData());
        // The closing null matches main's argv and is not counted: one argument gives a count of 2
        // and three pointers.
        argv.push_back(nullptr);

        const auto text = CommandLine::answer(int(bytes.size()), argv.data());
        if (answer.isEmpty()) {
            // text is tested before it is dereferenced, because in the passing case it holds
            // nothing.
            QVERIFY2(!text, text ? text->c_str() : "");
        } else {
            QVERIFY(text);
            // The usage names the program and its version first.
            QVERIFY2(QString::fromStdString(*text).startsWith(answer), text->c_str());
            // The prefix check above has already shown that the text is not empty, which back()
            // requires.
            QVERIFY(text->back() == '\n');
        }
    }
};

QTEST_GUILESS_MAIN(TestCommandLine)
#include "tst_commandline.moc"
