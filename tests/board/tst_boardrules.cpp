// SPDX-License-Identifier: GPL-3.0-or-later
#include "board/boardMarks.h"
#include "board/boardText.h"
#include "board/callRules.h"
#include "board/typedEntry.h"
#include "shell/widgets/colors.h"

#include <QTest>

// The GUI-free rules of the caller board, as tables.
class TestBoardRules : public QObject
{
    Q_OBJECT

private slots:
    // A call and the pattern's shading are two marks: only the call is a
    // call, and both keep the number out of the draw.
    void marks_data()
    {
        QTest::addColumn<bool>("called");
        QTest::addColumn<bool>("shaded");
        QTest::addColumn<bool>("drawable");
        QTest::addColumn<quint32>("button");
        QTest::addColumn<quint32>("board");
        QTest::addColumn<bool>("checked");
        QTest::addColumn<QString>("description");
        QTest::newRow("neither") << false << false << true << Colors::ButtonFace << Colors::Black << false << "";
        // Shading alone keeps a number out of the draw and greys it on button and board, but it
        // does not count as checked. The description tells it apart from a number that is merely
        // uncalled.
        QTest::newRow("shaded") << false << true << false << Colors::NotInPlay << Colors::NotInPlay << false
                                << "not in play";
        QTest::newRow("called") << true << false << false << Colors::ButtonShadow << Colors::Red << true << "";
        // A call outranks shading: the colours, the checked state and the empty description are
        // those of a plain call.
        QTest::newRow("called and shaded")
            << true << true << false << Colors::ButtonShadow << Colors::Red << true << "";
    }
    void marks()
    {
        QFETCH(bool, called);
        QFETCH(bool, shaded);
        QFETCH(bool, drawable);
        QFETCH(quint32, button);
        QFETCH(quint32, board);
        QFETCH(bool, checked);
        QFETCH(QString, description);
        // The first, a middle and the last number, so that an index off by one shows at either
        // end.
        for (int n : {1, 40, 75}) {
            CallRegister marks;
            marks.Called[size_t(n)] = called ? 1 : 0;
            marks.Shaded[size_t(n)] = shaded ? 1 : 0;
            QCOMPARE(BoardMarks::drawable(marks, n), drawable);
            // marked is the opposite of drawable, whichever of the two marks is set.
            QCOMPARE(BoardMarks::marked(marks, n), !drawable);
            QCOMPARE(BoardMarks::buttonColour(marks, n), button);
            QCOMPARE(BoardMarks::boardColour(marks, n), board);
            QCOMPARE(BoardMarks::checked(marks, n), checked);
            QCOMPARE(BoardMarks::description(marks, n), description);
            // The neighbours are untouched.
            const int other = n % 75 + 1;
            // The neighbour is the next number, with 75 wrapping round to 1 so that it stays on
            // the board. It must remain unmarked and black.
            QVERIFY(BoardMarks::drawable(marks, other));
            QCOMPARE(BoardMarks::boardColour(marks, other), Colors::Black);
        }
    }

    void boardText()
    {
        const QString text = BoardText::numbers();
        // Five rows of 45 characters make 225, and four gaps of two line breaks, 4 characters
        // each, add 16: 241 in all.
        QCOMPARE(text.size(), 241);
        QCOMPARE(text.left(45), QStringLiteral("  1  2  3  4  5  6  7  8  9 10 11 12 13 14 15"));
        QCOMPARE(text.mid(45, 4), QStringLiteral("\r\n\r\n"));
        for (int n = 1; n <= 75; ++n)
            QCOMPARE(text.mid(BoardText::cellPosition(n), 3), QString::number(n).rightJustified(3));
        QCOMPARE(BoardText::cellPosition(1), 0);
        QCOMPARE(BoardText::cellPosition(15), 42);
        // 16 follows the 45 characters of the first row and the 4 of the gap, hence 49. A full row
        // step is 49 too, so 75 lies at 4 * 49 + 42 = 238 and its three characters end the text.
        QCOMPARE(BoardText::cellPosition(16), 49);
        QCOMPARE(BoardText::cellPosition(75), 238);
        QVERIFY(text.endsWith(QLatin1String(" 75")));
        // The big letters have the same blank line between them as the rows of numbers, which lets
        // letter and row share a block number. The small letters follow one another directly.
        QCOMPARE(BoardText::bigLetters(), QStringLiteral("B\r\n\r\nI\r\n\r\nN\r\n\r\nG\r\n\r\nO"));
        QCOMPARE(BoardText::smallLetters(), QStringLiteral("B\r\nI\r\nN\r\nG\r\nO"));
    }

    void lettersAndWords_data()
    {
        // The numbers sit on both sides of each change of letter, such as 15 and 16, and of the
        // change from one digit to two, at 9 and 10. A past entry is padded to three characters,
        // so B9 gets a blank and B10 does not.
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("current");
        QTest::addColumn<QString>("past");
        QTest::addColumn<QString>("word");
        QTest::newRow("1") << 1 << "B1"
                           << "B1 "
                           << "Bee, ";
        QTest::newRow("9") << 9 << "B9"
                           << "B9 "
                           << "Bee, ";
        QTest::newRow("10") << 10 << "B10"
                            << "B10"
                            << "Bee, ";
        QTest::newRow("15") << 15 << "B15"
                            << "B15"
                            << "Bee, ";
        QTest::newRow("16") << 16 << "I16"
                            << "I16"
                            << "Eye, ";
        QTest::newRow("30") << 30 << "I30"
                            << "I30"
                            << "Eye, ";
        QTest::newRow("31") << 31 << "N31"
                            << "N31"
                            << "En, ";
        QTest::newRow("45") << 45 << "N45"
                            << "N45"
                            << "En, ";
        QTest::newRow("46") << 46 << "G46"
                            << "G46"
                            << "Gee, ";
        QTest::newRow("60") << 60 << "G60"
                            << "G60"
                            << "Gee, ";
        QTest::newRow("61") << 61 << "O61"
                            << "O61"
                            << "Oh, ";
        QTest::newRow("75") << 75 << "O75"
                            << "O75"
                            << "Oh, ";
    }
    void lettersAndWords()
    {
        QFETCH(int, number);
        QFETCH(QString, current);
        QFETCH(QString, past);
        QFETCH(QString, word);
        QCOMPARE(CallRules::currentNumberText(number), current);
        QCOMPARE(CallRules::pastEntry(number), past);
        QCOMPARE(CallRules::spokenWord(number), word);
    }

    void history()
    {
        // Slot 0 is left alone by recordCall, slot 1 holds the current number and slots 2 to 5 the
        // four before it.
        std::array<qint16, 6> calls {};
        QCOMPARE(CallRules::pastNumbersText(calls), QStringLiteral("    "));
        for (qint16 n : {5, 20, 33})
            CallRules::recordCall(calls, n);
        QCOMPARE(calls, (std::array<qint16, 6> {0, 33, 20, 5, 0, 0}));
        for (qint16 n : {40, 41, 42, 43})
            CallRules::recordCall(calls, n);
        // Seven calls do not fit in five slots: the two oldest, 5 and 20, have dropped off the end
        // and 33 is the last one kept.
        QCOMPARE(calls, (std::array<qint16, 6> {0, 43, 42, 41, 40, 33}));
        // The text is built from slots 2 to 5. Leaving slot 1 at 0 shows that the current number
        // has no part in it.
        std::array<qint16, 6> shown {0, 0, 52, 5, 20, 61};
        QCOMPARE(CallRules::pastNumbersText(shown), QStringLiteral("G52 B5  I20 O61 "));
        // The count goes up by one until the largest qint16 and then stays there.
        QCOMPARE(CallRules::countedOne(32766), qint16(32767));
        QCOMPARE(CallRules::countedOne(32767), qint16(32767));
    }

    void typedEntries_data()
    {
        // What the caller types and the number it calls (0: nothing).
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("called");
        QTest::newRow("12") << "12" << 12;
        QTest::newRow("b12") << "b12" << 12;
        QTest::newRow("B12") << "B12" << 12;
        QTest::newRow("N33") << "N33" << 33;
        QTest::newRow("O5 (letter not checked)") << "O5" << 5;
        // At most two characters are read after a letter: here they are a blank and 1, which gives
        // 1. In the same way G123 is read as 12.
        QTest::newRow("B 12 (two characters after the letter)") << "B 12" << 1;
        QTest::newRow("G123") << "G123" << 12;
        // Halves go to the even neighbour, so 7.5 and 8.5 both become 8.
        QTest::newRow("7.5 to even") << "7.5" << 8;
        QTest::newRow("8.5 to even") << "8.5" << 8;
        QTest::newRow("B alone") << "B" << 0;
        QTest::newRow("X7") << "X7" << 0;
        QTest::newRow("0") << "0" << 0;
        QTest::newRow("76") << "76" << 0;
        QTest::newRow("-3") << "-3" << 0;
        QTest::newRow("empty") << "" << 0;
        QTest::newRow("blanks around") << "  42 " << 42;
        QTest::newRow("plus sign") << "+3" << 3;
        QTest::newRow("75") << "75" << 75;
        QTest::newRow("1") << "1" << 1;
        QTest::newRow("0.6") << "0.6" << 1;
        QTest::newRow("i2.") << "i2." << 2;
        // The range of 1 to 75 is applied after rounding: 0.5 becomes 0 and 75.5 becomes 76, and
        // both are refused, while 0.6 becomes 1 and is called.
        QTest::newRow("0.5 rounds to 0") << "0.5" << 0;
        QTest::newRow("75.5 rounds to 76") << "75.5" << 0;
        // The text has to be a number as a whole. A letter behind the digits spoils it, and so
        // does an exponent, although 1e1 would be 10.
        QTest::newRow("letters after") << "12a" << 0;
        QTest::newRow("exponent") << "1e1" << 0;
        QTest::newRow("Bx") << "Bx" << 0;
        QTest::newRow("B-3") << "B-3" << 0;
        QTest::newRow("huge") << "99999999999999999999999" << 0;
        QTest::newRow("two points") << "1.2.3" << 0;
    }
    void typedEntries()
    {
        QFETCH(QString, typed);
        QFETCH(int, called);
        const auto number = TypedEntry::calledNumber(typed);
        // An entry that calls nothing gives an empty optional, read here as 0, a number no ball
        // has.
        QCOMPARE(number.value_or(0), called);
    }

    void keysTypedElsewhere_data()
    {
        // A key typed while the focus rests on a button or a check box.
        QTest::addColumn<QChar>("typed");
        QTest::addColumn<int>("goes");
        // The enum values are carried as int, so the table needs no meta type for the enum and a
        // failure prints plain numbers.
        const int button = int(TypedEntry::KeyElsewhere::Button);
        const int type = int(TypedEntry::KeyElsewhere::Type);
        const int handle = int(TypedEntry::KeyElsewhere::Handle);
        // Digits and the five letters of the board, in either case, can begin an entry, so they
        // are sent on to be typed. R and P are commands and have a route of their own.
        for (char c : QByteArray("0123456789BINGObingo"))
            QTest::addRow("%c", c) << QChar(c) << type;
        for (char c : QByteArray("RrPp"))
            QTest::addRow("%c", c) << QChar(c) << handle;
        // Space and Enter stay with the focused button or check box, so it can still be worked
        // from the keyboard.
        QTest::newRow("space") << QChar(' ') << button;
        QTest::newRow("Enter") << QChar(13) << button;
        QTest::newRow("X") << QChar('X') << button;
        QTest::newRow("point") << QChar('.') << button;
        // Unicode counts this character as a digit too, but just 0 to 9 begin an entry.
        QTest::newRow("Arabic-Indic digit") << QChar(0x0663) << button;
    }
    void keysTypedElsewhere()
    {
        QFETCH(QChar, typed);
        QFETCH(int, goes);
        QCOMPARE(int(TypedEntry::keyElsewhere(typed)), goes);
    }

    void fontSizes_data()
    {
        QTest::addColumn<QString>("typed");
        // Two readings of the same text: entered is what Enter writes into the box, drawn is the
        // size used when the text is taken as it stands.
        QTest::addColumn<QString>("entered"); // "-": Enter changes nothing
        QTest::addColumn<double>("drawn");
        QTest::newRow("in range") << "40"
                                  << "40" << 40.0;
        QTest::newRow("fraction") << "33.5"
                                  << "33.5" << 33.5;
        // Enter raises 3 to 5, but the drawing reading does not limit the size and gives 3.
        // Likewise 150 is entered as 100 and drawn as 150.
        QTest::newRow("below") << "3"
                               << "5" << 3.0;
        QTest::newRow("above") << "150"
                               << "100" << 150.0;
        QTest::newRow("not a number") << "abc"
                                      << "-" << 33.0;
        QTest::newRow("empty") << ""
                               << "-" << 33.0;
        // Enter treats -4 as a number that is too small and puts 5. It is no usable size for
        // drawing, however, so that reading falls back to 33, as it does for text.
        QTest::newRow("negative") << "-4"
                                  << "5" << 33.0;
    }
    void fontSizes()
    {
        QFETCH(QString, typed);
        QFETCH(QString, entered);
        QFETCH(double, drawn);
        // enteredFontSize gives no value where Enter should leave the box alone; the dash stands
        // for that in the table.
        QCOMPARE(BoardText::enteredFontSize(typed).value_or(QStringLiteral("-")), entered);
        QCOMPARE(BoardText::drawnFontSize(typed), drawn);
    }
};

// These rules need no window, so the test runs on a core application, without a display.
QTEST_GUILESS_MAIN(TestBoardRules)
#include "tst_boardrules.moc"
