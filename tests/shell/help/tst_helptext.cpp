// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/help/helpText.h"

#include <QElapsedTimer>
#include <QTest>

using HelpText::Alignment;

// Reading the help file's text: plain text in its encodings, and rich text
// with its formatting, its characters and whatever a hostile file holds.
class TestHelpText : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test pairs a slot with the _data slot of the same name and runs it once per row; QFETCH
    // finds the values by column name, so a renamed column must be renamed in both.
    void plainText_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        QTest::newRow("ascii") << QByteArray("Call 12\r\nthen 13") << QStringLiteral("Call 12\r\nthen 13");
        QTest::newRow("utf-8") << QByteArray("Caf\xC3\xA9 \xE2\x82\xAC") << QStringLiteral("Café €");
        QTest::newRow("utf-8 with its mark") << QByteArray("\xEF\xBB\xBFok") << QStringLiteral("ok");
        // A lone E9 before a blank is not valid UTF-8, so these bytes must be read as
        // windows-1252, where 80 is the euro sign and 96 the en dash.
        QTest::newRow("windows-1252") << QByteArray("Caf\xE9 \x80 \x96") << QStringLiteral("Café € –");
        // The length is given because the text holds nul bytes: two for the byte order mark and
        // two for each of the two letters make 6.
        QTest::newRow("utf-16le") << QByteArray("\xFF\xFEH\0i\0", 6) << QStringLiteral("Hi");
        QTest::newRow("utf-16be") << QByteArray("\xFE\xFF\0H\0i", 6) << QStringLiteral("Hi");
        // An empty file is text: the result must hold an empty string, not be the missing value
        // that marks a refusal.
        QTest::newRow("empty") << QByteArray() << QString();
    }
    void plainText()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        const std::optional<QString> decoded = HelpText::decodePlain(bytes);
        // QVERIFY leaves the function when it fails, so the dereference below is reached only with
        // a value.
        QVERIFY(decoded.has_value());
        QCOMPARE(*decoded, text);
    }

    // Lines longer than the longest a view lays out quickly are broken:
    // after their last blank within the limit, or at the limit.
    void longLinesAreBroken_data()
    {
        const int n = HelpText::longestLine;
        const QString word = QStringLiteral("bingo ");
        QString words;
        // Stops at the first whole word at or past twice the limit: with 1000 that is 334 words,
        // 2004 characters, which leaves 12 for the third part in the row below.
        while (words.size() < 2 * n)
            words += word;
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("lines");
        // A list of one element means that no break is added; the line ends already in the text
        // stay inside the element.
        QTest::newRow("short lines stay")
            << QStringLiteral("Call 12\r\nthen 13\n") << QStringList {"Call 12\r\nthen 13\n"};
        QTest::newRow("exactly the limit") << QString(n, 'x') << QStringList {QString(n, 'x')};
        QTest::newRow("no blank: at the limit")
            << QString(2 * n + 5, 'x') << QStringList {QString(n, 'x'), QString(n, 'x'), QString(5, 'x')};
        // 166 words of six characters fit in 1000: the break follows the
        // last blank, and no word is cut.
        QTest::newRow("words: after a blank")
            << words << QStringList {words.left(996), words.mid(996, 996), words.mid(1992)};
        // The limit falls before the last y, which moves to a line of its own and keeps the
        // carriage return and line feed that followed it.
        QTest::newRow("line breaks kept") << QString(n + 1, 'y') + QStringLiteral("\r\nend")
                                          << QStringList {QString(n, 'y'), QStringLiteral("y\r\nend")};
    }
    void longLinesAreBroken()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, lines);
        // An added break is a single line feed, whatever line ends the text itself uses.
        QCOMPARE(HelpText::withLongLinesBroken(text), lines.join(QLatin1Char('\n')));
    }

    // A long paragraph of formatted runs breaks the same way, each part
    // keeping its run's format and the paragraph's alignment.
    void longParagraphsAreBroken()
    {
        const int n = HelpText::longestLine;
        HelpText::Document doc;
        HelpText::Paragraph p;
        p.alignment = Alignment::Centre;
        HelpText::Run plain;
        // With its blank this run is n - 9 characters long, so 9 places are left in the first part
        // for the bold run.
        plain.text = QString(n - 10, 'a') + QLatin1Char(' ');
        HelpText::Run bold;
        bold.bold = true;
        bold.text = QString(n + 20, 'b');
        p.runs = {plain, bold};
        doc.paragraphs = {p};
        const HelpText::Document broken = HelpText::withLongLinesBroken(doc);
        QCOMPARE(broken.paragraphs.size(), 3);
        // The source has a single paragraph and so no separators; with the added ones removed,
        // equal texts show that no character was lost, doubled or moved.
        QCOMPARE(broken.plainText().remove(QLatin1Char('\n')).remove(QLatin1Char('\r')), doc.plainText());
        for (const HelpText::Paragraph &part : broken.paragraphs) {
            QCOMPARE(part.alignment, Alignment::Centre);
            int length = 0;
            for (const HelpText::Run &run : part.runs)
                length += int(run.text.size());
            QVERIFY(length <= n);
        }
        // The bold run has no blank: it is cut at the limit, after the plain run.
        QCOMPARE(broken.paragraphs[0].runs.size(), 2);
        // The blank that ends the plain run does not pull the break back: the first part is filled
        // to the limit, n - 9 characters and then 9 of the bold run.
        QCOMPARE(broken.paragraphs[0].runs[1].text.size(), 9);
        QVERIFY(broken.paragraphs[0].runs[1].bold);
        QCOMPARE(broken.paragraphs[1].runs.size(), 1);
        QCOMPARE(broken.paragraphs[1].runs[0].text, QString(n, 'b'));
        // Of the n + 20 bold characters, 9 went to the first part and n to the second, which
        // leaves 11.
        QCOMPARE(broken.paragraphs[2].runs[0].text, QString(11, 'b'));
        QVERIFY(broken.paragraphs[2].runs[0].bold);
    }

    void binaryIsNotText_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("nul byte") << QByteArray("ab\0cd", 5);
        // The literal is split after the mark because a is a hex digit: written in one piece, it
        // would be taken into the escape before it.
        QTest::newRow("utf-16 holding nul") << QByteArray("\xFF\xFE"
                                                          "a\0\0\0",
                                                          6);
        // Five bytes are the mark, one whole unit and half of another; an odd length must be
        // refused, not read with the last byte dropped.
        QTest::newRow("utf-16 cut in half") << QByteArray("\xFF\xFE"
                                                          "a\0b",
                                                          5);
    }
    void binaryIsNotText()
    {
        QFETCH(QByteArray, bytes);
        QVERIFY(!HelpText::decodePlain(bytes).has_value());
    }

    // The signature counts at the very first byte and needs no version number after it; a blank or
    // other text ahead of it makes the file plain.
    void isRtf_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("rtf");
        QTest::newRow("rtf1") << QByteArray("{\\rtf1\\ansi x}") << true;
        QTest::newRow("bare") << QByteArray("{\\rtf") << true;
        QTest::newRow("text about rtf") << QByteArray("This is {\\rtf") << false;
        QTest::newRow("blank first") << QByteArray(" {\\rtf1}") << false;
        QTest::newRow("plain") << QByteArray("help") << false;
    }
    void isRtf()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, rtf);
        QCOMPARE(HelpText::isRtf(bytes), rtf);
    }

    void rtfText_data()
    {
        QTest::addColumn<QByteArray>("rtf");
        QTest::addColumn<QString>("text");
        // The last \par ends a paragraph without opening an empty one, so the text has no trailing
        // line break.
        QTest::newRow("paragraphs") << QByteArray("{\\rtf1\\ansi One\\par Two\\par}") << QStringLiteral("One\nTwo");
        // One blank after a control word ends the word and is not text. After \b0 there are two,
        // so the second is kept.
        QTest::newRow("blank after a word is its own")
            << QByteArray("{\\rtf1 \\b bold\\b0  plain}") << QStringLiteral("bold plain");
        QTest::newRow("line breaks in the file are not text")
            << QByteArray("{\\rtf1 Bee\r\n 12}") << QStringLiteral("Bee 12");
        QTest::newRow("escaped braces and backslash")
            << QByteArray("{\\rtf1 a\\{b\\}c\\\\d}") << QStringLiteral("a{b}c\\d");
        QTest::newRow("font table and colour table are not text")
            << QByteArray("{\\rtf1{\\fonttbl{\\f0 Arial;}}{\\colortbl;\\red255\\green0\\blue0;}Hi}")
            << QStringLiteral("Hi");
        QTest::newRow("ignorable destination")
            << QByteArray("{\\rtf1{\\*\\generator Writer;}{\\*\\unknown x{y}z}Seen}") << QStringLiteral("Seen");
        // The four bytes after the blank are {}\} and must be skipped by count; read as markup,
        // their braces would upset the group depth. The word after them still belongs to the
        // picture, and the next brace closes it.
        QTest::newRow("picture with binary data")
            << QByteArray("{\\rtf1{\\pict\\bin4 {}\\}after}x}") << QStringLiteral("x");
        QTest::newRow("field shows its result")
            << QByteArray("{\\rtf1{\\field{\\*\\fldinst HYPERLINK \"u\"}{\\fldrslt site}}}") << QStringLiteral("site");
        QTest::newRow("hex in windows-1252") << QByteArray("{\\rtf1\\ansi caf\\'e9 \\'80}") << QStringLiteral("café €");
        QTest::newRow("hex in the file's code page")
            << QByteArray("{\\rtf1\\ansi\\ansicpg1251 \\'c1\\'e8\\'ed\\'e3\\'ee}") << QStringLiteral("Бинго");
        QTest::newRow("raw bytes above ascii") << QByteArray("{\\rtf1 na\xEFve}") << QStringLiteral("naïve");
        // Bytes must be gathered into pairs before decoding: 72 and 53 are second halves here, but
        // alone they would read as the letters r and S.
        QTest::newRow("two-byte code page")
            << QByteArray("{\\rtf1\\ansicpg932 \\'83\\'72\\'83\\'93\\'83\\'53}") << QStringLiteral("ビンゴ");
        QTest::newRow("unicode skips its fallback")
            << QByteArray("{\\rtf1 \\u8364?, \\uc2\\u233ab!}") << QStringLiteral("€, é!");
        // The number is a signed 16-bit value: -3913 + 65536 = 61623, which is F0B7.
        QTest::newRow("negative unicode") << QByteArray("{\\rtf1 \\u-3913?}") << QString(QChar(0xF0B7));
        // Each half arrives in its own control word with its own fallback: D83D and DE00 must join
        // into one character although a skipped question mark stands between them.
        QTest::newRow("unicode pair") << QByteArray("{\\rtf1 \\u-10179?\\u-8704?}") << QStringLiteral("😀");
        QTest::newRow("lone half of a pair")
            << QByteArray("{\\rtf1 a\\u-10179?b}") << QStringLiteral("a") + QChar(QChar::ReplacementCharacter) + "b";
        QTest::newRow("fallback is a hex byte") << QByteArray("{\\rtf1 \\u233\\'e9x}") << QStringLiteral("éx");
        // Three fallback characters are announced but the group closes first; the skip must not
        // run on into abc.
        QTest::newRow("group end stops the skip") << QByteArray("{\\rtf1 {\\uc3\\u233}abc}") << QStringLiteral("éabc");
        QTest::newRow("special characters")
            << QByteArray("{\\rtf1 a\\tab b\\line c\\~d\\emdash\\bullet\\lquote\\rdblquote}")
            << QStringLiteral("a\tb") + QChar(QChar::LineSeparator) + QStringLiteral("c\u00A0d—•‘”");
        QTest::newRow("unclosed groups") << QByteArray("{\\rtf1 {\\b open") << QStringLiteral("open");
        QTest::newRow("extra closing braces") << QByteArray("{\\rtf1 a}}}b") << QStringLiteral("ab");
        QTest::newRow("backslash at the end") << QByteArray("{\\rtf1 a\\") << QStringLiteral("a");
        QTest::newRow("control characters dropped") << QByteArray("{\\rtf1 a\\'01\\'00b}") << QStringLiteral("ab");
    }
    void rtfText()
    {
        QFETCH(QByteArray, rtf);
        QFETCH(QString, text);
        QCOMPARE(HelpText::readRtf(rtf).plainText(), text);
    }

    void rtfFormatting()
    {
        // \pard resets the paragraph's settings but not the characters', so the size set for the
        // title carries into the second paragraph until \plain resets it in the third.
        const QByteArray rtf = "{\\rtf1\\ansi{\\colortbl;\\red255\\green0\\blue0;\\red0\\green0\\blue255;}"
                               "\\pard\\qc\\fs40\\b Title\\b0\\par"
                               "\\pard plain {\\i italic} {\\ul under\\ulnone line} \\cf1 red\\cf2 blue\\cf0 auto\\par"
                               "\\pard\\qr\\plain right\\par}";
        const HelpText::Document doc = HelpText::readRtf(rtf);
        QCOMPARE(doc.paragraphs.size(), 3);

        const HelpText::Paragraph &title = doc.paragraphs[0];
        QCOMPARE(title.alignment, Alignment::Centre);
        QCOMPARE(title.runs.size(), 1);
        QCOMPARE(title.runs[0].text, QStringLiteral("Title"));
        QVERIFY(title.runs[0].bold);
        // \fs counts half points, so 40 gives 20.
        QCOMPARE(title.runs[0].points, 20.0);

        const HelpText::Paragraph &body = doc.paragraphs[1];
        QCOMPARE(body.alignment, Alignment::Left);
        // Finds a run by its whole text, so the texts asked for below depend on where the format
        // changes in the source.
        const auto run = [&](const QString &text) {
            for (const HelpText::Run &r : body.runs)
                if (r.text == text)
                    return r;
            qWarning() << "no run" << text;
            return HelpText::Run {};
        };
        QVERIFY(run("italic").italic);
        QVERIFY(!run("italic").bold);
        QCOMPARE(run("italic").points, 20.0);
        QVERIFY(run("under").underline);
        QVERIFY(!run("line ").underline);
        QVERIFY(run("red").hasColor);
        // The empty entry before the first semicolon of the colour table is number 0, the
        // automatic colour; red is therefore 1 and blue 2.
        QCOMPARE(run("red").color, 0xFF0000u);
        QCOMPARE(run("blue").color, 0x0000FFu);
        QVERIFY(!run("auto").hasColor);

        const HelpText::Paragraph &right = doc.paragraphs[2];
        QCOMPARE(right.alignment, Alignment::Right);
        // \plain brings back the default size of 12 points.
        QCOMPARE(right.runs[0].points, 12.0);
        QVERIFY(!right.runs[0].bold);
    }

    void hostileFilesStayBounded_data()
    {
        QTest::addColumn<QByteArray>("rtf");
        // Over a million groups are open at once; a reader that called itself for each brace would
        // need as many stack frames.
        QTest::newRow("deep nesting") << "{\\rtf1 " + QByteArray(1 << 20, '{') + "x" + QByteArray(1 << 20, '}');
        // The numbers do not fit in 32 bits, and the binary count is negative, which must not move
        // the reading position backwards.
        QTest::newRow("huge numbers") << QByteArray(
            "{\\rtf1\\fs99999999999999999999\\cf-99999999999\\uc99999999\\u99999999999 x\\bin-5 y}");
        // The count runs far past the end of the data, so the skip has to stop there.
        QTest::newRow("binary longer than the file") << QByteArray("{\\rtf1\\bin999999999 x}");
        QTest::newRow("long control word") << "{\\rtf1\\" + QByteArray(100000, 'a') + " x}";
        QTest::newRow("many paragraphs") << "{\\rtf1 " + QByteArray("\\par").repeated(200000) + "}";
    }
    void hostileFilesStayBounded()
    {
        QFETCH(QByteArray, rtf);
        QElapsedTimer clock;
        clock.start();
        const HelpText::Document doc = HelpText::readRtf(rtf);
        qsizetype characters = 0;
        for (const HelpText::Paragraph &p : doc.paragraphs)
            for (const HelpText::Run &r : p.runs)
                characters += r.text.size();
        // No input may yield more characters than it has bytes, so memory grows with the file's
        // size and not with the numbers written in it.
        QVERIFY(characters <= rtf.size());
        QVERIFY(doc.paragraphs.size() <= rtf.size());
        // Coarse: a single pass takes milliseconds; a runaway loop would not end.
        QVERIFY(clock.elapsed() < 20000);
    }
};

// Runs the tests without an application object, which these text functions do not need. The moc
// file is included below because the Q_OBJECT class is defined in this source file.
QTEST_APPLESS_MAIN(TestHelpText)
#include "tst_helptext.moc"
