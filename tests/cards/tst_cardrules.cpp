// SPDX-License-Identifier: GPL-3.0-or-later
#include "board/callRules.h"
#include "cards/cardCheck.h"
#include "cards/cardEntry.h"
#include "cards/cardForms.h"
#include "cards/cardNumbers.h"
#include "cards/cardSheet.h"

#include <QTest>

#include <algorithm>
#include <set>

using Numbers = QList<int>;

namespace {

// The card's numbers row by row from the top left, the free centre left out.
Numbers numbersOf(const CardNumbers::Card &card)
{
    // The list has 24 entries for cells 1 to 25, so an entry's index is not simply its cell less
    // one: index 11 is cell 12, but index 12 is cell 14.
    Numbers numbers;
    for (int cell = 1; cell <= 25; ++cell) {
        if (cell != CardNumbers::freeCell)
            numbers << card.cells[size_t(cell)];
    }
    return numbers;
}

// Turns a list of numbers into the form the card check takes. The order is kept, since the place
// in the list, counted from 1, is the call that a verdict reports.
std::vector<qint16> calls(const Numbers &numbers)
{
    return std::vector<qint16>(numbers.begin(), numbers.end());
}

// Each column's five numbers as bits of one word: two cards share their
// numbers exactly when their keys are equal.
struct CardKey
{
    // Number n is bit n - 1 of the whole: 1 to 64 lie in low, 64 being its top bit, and 65 to 75
    // are the lowest eleven bits of high.
    quint64 low;
    quint16 high;
    // The order has no meaning of its own, but it must agree with the equality below: sorting by
    // it has to bring equal keys side by side.
    bool operator<(const CardKey &other) const { return high != other.high ? high < other.high : low < other.low; }
    bool operator==(const CardKey &other) const { return low == other.low && high == other.high; }
};

// Folds a card into its key. The cells' places are lost, but on a valid card each column has its
// own range of numbers and ascends, so the set of numbers alone settles where each one stands.
CardKey keyOf(const CardNumbers::Card &card)
{
    // The numbers need 75 bits, more than a quint64 holds. The 1 below is widened before the
    // shift, because shifting a plain int that far is undefined.
    unsigned __int128 bits = 0;
    for (int cell = 1; cell <= 25; ++cell) {
        // The free centre holds 0 and must be skipped, or the shift would be by -1, which is
        // undefined.
        if (const qint16 n = card.cells[size_t(cell)])
            bits |= (unsigned __int128)1 << (n - 1);
    }
    return {quint64(bits), quint16(bits >> 64)};
}

} // namespace

// The cards' numbers, the check of a claimed card, the typed card number
// and the places of the cards on a printed page.
class TestCardRules : public QObject
{
    Q_OBJECT

private slots:
    // Cards printed once must check the same for ever: these never change.
    void fixedVectors_data()
    {
        // The expected lists are laid out as numbersOf gives them, so the middle row has four
        // numbers: 3, 26, 53, 66 on card 1/1. The rows take in all four corners of the ranges,
        // series 1 and 9999 with cards 1 and 999999, and a few cards between.
        QTest::addColumn<int>("series");
        QTest::addColumn<int>("number");
        QTest::addColumn<Numbers>("expected");
        QTest::newRow("1/1") << 1 << 1 << Numbers {1,  17, 32, 49, 63, 2,  21, 39, 50, 64, 3,  26,
                                                   53, 66, 8,  29, 40, 55, 68, 15, 30, 42, 58, 75};
        QTest::newRow("1/2") << 1 << 2 << Numbers {1,  17, 36, 48, 62, 5,  23, 37, 49, 65, 6,  24,
                                                   51, 71, 10, 27, 39, 57, 73, 13, 30, 44, 59, 75};
        QTest::newRow("1/999999") << 1 << 999999 << Numbers {4,  18, 31, 50, 61, 6,  19, 35, 53, 65, 8,  23,
                                                             54, 71, 9,  24, 37, 56, 72, 10, 28, 44, 58, 73};
        QTest::newRow("9999/1") << 9999 << 1 << Numbers {2,  17, 31, 48, 64, 3,  19, 32, 51, 66, 4,  23,
                                                         54, 70, 12, 26, 36, 55, 71, 14, 29, 44, 57, 73};
        QTest::newRow("9999/999999") << 9999 << 999999 << Numbers {1,  19, 31, 48, 62, 2,  24, 35, 49, 63, 4,  26,
                                                                   50, 68, 6,  29, 39, 52, 70, 13, 30, 41, 56, 75};
        QTest::newRow("42/12345") << 42 << 12345 << Numbers {2,  16, 33, 47, 61, 7,  19, 37, 49, 63, 10, 20,
                                                             55, 67, 11, 22, 42, 56, 71, 13, 26, 44, 60, 74};
        QTest::newRow("7/100000") << 7 << 100000 << Numbers {1,  16, 31, 48, 65, 2,  17, 37, 51, 66, 3,  21,
                                                             52, 68, 7,  24, 43, 54, 71, 14, 25, 44, 55, 74};
    }
    void fixedVectors()
    {
        QFETCH(int, series);
        QFETCH(int, number);
        QFETCH(Numbers, expected);
        const CardNumbers::Card card = CardNumbers::generate(series, number);
        QCOMPARE(card.series, series);
        QCOMPARE(card.number, number);
        // Checked on its own, because numbersOf leaves the centre out and a wrong value there
        // would not show in the list.
        QCOMPARE(card.cells[CardNumbers::freeCell], qint16(0));
        QCOMPARE(numbersOf(card), expected);
    }

    // A whole series of 100,000 cards: each card as the rules allow, and no
    // two with the same numbers (about 4.5e-8 likely by chance, with
    // 1.11e17 different cards).
    void aSeriesIsValidAndHasNoRepeats()
    {
        constexpr int count = 100000;
        std::vector<CardKey> keys;
        keys.reserve(count);
        for (int number = 1; number <= count; ++number) {
            const CardNumbers::Card card = CardNumbers::generate(3, number);
            if (!CardNumbers::isValid(card))
                QFAIL(qPrintable(QStringLiteral("card %1 is not valid").arg(number)));
            // The key is taken only after the card has passed as valid, since equal keys mean
            // equal cards only for valid ones.
            keys.push_back(keyOf(card));
        }
        // After sorting, a repeat can only be between neighbours, so one pass covers the 5e9 or so
        // pairs that comparing each card with each other would take.
        std::sort(keys.begin(), keys.end());
        QVERIFY(std::adjacent_find(keys.begin(), keys.end()) == keys.end());
    }

    void validityIsChecked_data()
    {
        // Each row changes one cell of card 1/1. A value of 0 is not written as such: it asks the
        // test to copy the number from the cell above, so cell 11 turns from 3 into the 2 of cell
        // 6. The 33 for cell 13 is refused because the centre must stay 0.
        QTest::addColumn<int>("cell");
        QTest::addColumn<int>("value");
        QTest::newRow("B out of range") << 1 << 16;
        QTest::newRow("O out of range") << 25 << 60;
        QTest::newRow("column not ascending") << 6 << 1;
        QTest::newRow("repeat in a column") << 11 << 0;
        QTest::newRow("number in the free centre") << 13 << 33;
    }
    void validityIsChecked()
    {
        QFETCH(int, cell);
        QFETCH(int, value);
        CardNumbers::Card card = CardNumbers::generate(1, 1);
        // The card must be valid before the change, or the refusal below would prove nothing about
        // the changed cell.
        QVERIFY(CardNumbers::isValid(card));
        // A repeat: the cell takes the number above it.
        card.cells[size_t(cell)] = value ? qint16(value) : card.cells[size_t(cell - 5)];
        QVERIFY(!CardNumbers::isValid(card));
    }

    // Card 1 of series 1, row by row:
    //    1 17 32 49 63
    //    2 21 39 50 64
    //    3 26 FR 53 66
    //    8 29 40 55 68
    //   15 30 42 58 75
    void verdict_data()
    {
        // Pattern 0 is play without a pattern, where a line wins. The calls are listed earliest
        // first, and "won at call" counts them from 1, including those that are not on the card.
        QTest::addColumn<int>("pattern");
        QTest::addColumn<Numbers>("callOrder");
        QTest::addColumn<QString>("headline");
        QTest::addColumn<QString>("detail");
        QTest::newRow("four corners, the last one called last")
            << 2 << Numbers {1, 63, 15, 75} << "BINGO on Four Corner"
            << "won at call 4, O 75";
        // 5, 70 and 44 are not on the card, yet 5 and 70 move the count on: 75 completes the
        // corners as the sixth call.
        QTest::newRow("four corners among other calls")
            << 2 << Numbers {5, 1, 63, 70, 15, 75, 44} << "BINGO on Four Corner"
            << "won at call 6, O 75";
        // The three calls after 75 must not change the result, so the check has to find the call
        // that completed the form and not report the latest one.
        QTest::newRow("a late claim names the first winning call")
            << 2 << Numbers {1, 63, 15, 75, 4, 5, 6} << "BINGO on Four Corner"
            << "won at call 4, O 75";
        QTest::newRow("four corners, one missing") << 2 << Numbers {1, 63, 15, 74} << "Not yet"
                                                   << "still needed: O 75";
        // Four calls are enough for this row, because the free centre counts as already marked.
        QTest::newRow("a line through the free centre") << 0 << Numbers {3, 26, 53, 66} << "BINGO on a line, middle row"
                                                        << "won at call 4, O 66";
        QTest::newRow("a column") << 0 << Numbers {49, 50, 10, 53, 55, 58} << "BINGO on a line, G column"
                                  << "won at call 6, G 58";
        // The middle row, the N column and both diagonals each lack four numbers here, and the
        // other lines five. Of those equals the verdict names the middle row, so this row also
        // pins how a tie is settled.
        QTest::newRow("nothing called: the free centre's row is nearest") << 0 << Numbers {} << "Not yet"
                                                                          << "still needed: B 3, I 26, G 53, O 66";
        // From the top right the diagonal is 63, 50, the centre, 29, 15; it is called here from
        // the other end, so 63 completes it.
        QTest::newRow("animated: any frame counts, here the third")
            << 1 << Numbers {15, 29, 50, 63} << "BINGO on Bingo, diagonal from top right"
            << "won at call 4, O 63";
        // Two lines are complete by the end: the N column (32, 39, 40, 42) with the seventh call,
        // and the diagonal 1, 21, 55, 75 with the eighth. The earlier one must be named.
        QTest::newRow("animated: the form made first wins")
            << 1 << Numbers {32, 39, 1, 21, 55, 40, 42, 75} << "BINGO on Bingo, N column"
            << "won at call 7, N 42";
        QTest::newRow("Bingo: a full top row, which the animation never shows")
            << 1 << Numbers {1, 17, 32, 49, 63} << "BINGO on Bingo, top row"
            << "won at call 5, O 63";
        QTest::newRow("Bingo: the top row not yet whole") << 1 << Numbers {1, 17, 32, 49} << "Not yet"
                                                          << "still needed: O 63";
        // The top row has four of its numbers after four calls, but lacks 63 until the tenth; the
        // bottom row is whole at the ninth and wins, although it was begun later.
        QTest::newRow("Bingo: of two lines, the one completed first")
            << 1 << Numbers {1, 17, 32, 49, 15, 30, 42, 58, 75, 63} << "BINGO on Bingo, bottom row"
            << "won at call 9, O 75";
        QTest::newRow("Six Pack in a corner the animation never shows")
            << 6 << Numbers {32, 49, 63, 39, 50, 64} << "BINGO on Six Pack"
            << "won at call 6, O 64";
        // This block has the free centre as its top left cell, so eight calls fill its nine cells.
        QTest::newRow("Nine Pack at the bottom right")
            << 7 << Numbers {53, 66, 40, 55, 68, 42, 58, 75} << "BINGO on Nine Pack"
            << "won at call 8, O 75";
        QTest::newRow("Dbl Stamp: the two left corners")
            << 5 << Numbers {1, 17, 2, 21, 8, 29, 15, 30} << "BINGO on Dbl Stamp, left corners"
            << "won at call 8, I 30";
        // The bottom right block is 55, 68, 58, 75, and the tail is 1, 21 and the centre: seven
        // cells, six calls.
        QTest::newRow("the kite's third frame, with the free centre")
            << 14 << Numbers {75, 1, 21, 55, 68, 58} << "BINGO on Kite, bottom right"
            << "won at call 6, G 58";
        // The top left corner lacks one number and the other three corners lack all four, so only
        // 21 is asked for.
        QTest::newRow("stamp: the nearest frame") << 4 << Numbers {1, 17, 2} << "Not yet"
                                                  << "still needed: I 21";
        QTest::newRow("stamp: the bottom right") << 4 << Numbers {55, 68, 58, 75} << "BINGO on Stamp, bottom right"
                                                 << "won at call 4, O 75";
        // X has eight numbers besides the centre. Seven of them are among these eleven calls, and
        // the four at the start are not on the card.
        QTest::newRow("numbers off the card change nothing")
            << 20 << Numbers {4, 5, 6, 7, 1, 21, 55, 75, 63, 50, 29} << "Not yet"
            << "still needed: B 15";
        QTest::newRow("X") << 20 << Numbers {4, 5, 6, 7, 1, 21, 55, 75, 63, 50, 29, 15} << "BINGO on X"
                           << "won at call 12, B 15";
        QTest::newRow("ALL needs every number")
            << 21 << Numbers {1, 17, 32, 49, 63, 2, 21, 39, 50, 64, 3, 26, 53, 66, 8, 29, 40, 55, 68, 15, 30, 42, 58}
            << "Not yet"
            << "still needed: O 75";
    }
    void verdict()
    {
        QFETCH(int, pattern);
        QFETCH(Numbers, callOrder);
        QFETCH(QString, headline);
        QFETCH(QString, detail);
        const CardCheck::Verdict verdict = CardCheck::check(CardNumbers::generate(1, 1), pattern, calls(callOrder));
        QCOMPARE(CardCheck::headline(verdict), headline);
        QCOMPARE(CardCheck::detail(verdict), detail);
        // The flag and the text must agree, so a headline that says BINGO goes with won and with
        // nothing else.
        QCOMPARE(verdict.won, headline.startsWith(QStringLiteral("BINGO")));
        // The form is filled in for a card that has not won as well: it is then the nearest one,
        // which the outline shows.
        QVERIFY(!verdict.form.empty());
    }

    // Every form of every pattern, and the lines, on a card whose numbers
    // are all called: each pattern is won, at the call of its last number.
    void everyPatternWinsOnAFullCard()
    {
        const CardNumbers::Card card = CardNumbers::generate(5, 55);
        // Calling the numbers in the order of their cells lets a call be turned straight back into
        // a number of this list.
        Numbers all = numbersOf(card);
        for (int pattern = 0; pattern <= 21; ++pattern) {
            const CardCheck::Verdict verdict = CardCheck::check(card, pattern, calls(all));
            QVERIFY2(verdict.won, qPrintable(CardCheck::patternName(pattern)));
            // The range is checked first because the next line uses the call as an index; on a
            // failure QVERIFY leaves the function before that.
            QVERIFY(verdict.winningCall >= 1 && verdict.winningCall <= 24);
            // Calls count from 1 and the list from 0, hence the - 1.
            QCOMPARE(int(verdict.winningNumber), all[verdict.winningCall - 1]);
        }
    }

    // Each way of making each pattern, on its own: its numbers called (in
    // the order of its cells) win with that form outlined and named; the
    // same calls but the last are not yet a win. A block is written
    // "W x H at R,C": W cells across and H down, its top left cell in row R
    // and column C.
    void everyForm_data()
    {
        QTest::addColumn<int>("pattern");
        QTest::addColumn<QList<int>>("cells");
        QTest::addColumn<QString>("headline");
        // Rows, columns and cells count from 1, so the cell is (row - 1) * 5 + column. A block 3
        // wide and 2 high at 2,3 gives 8, 9, 10, 13, 14, 15; the centre, 13, is kept in the list.
        const auto block = [](int wide, int high, int top, int left) {
            QList<int> cells;
            for (int row = top; row < top + high; ++row)
                for (int column = left; column < left + wide; ++column)
                    cells << (row - 1) * 5 + column;
            return cells;
        };
        const QStringList rowNames {"top row", "second row", "middle row", "fourth row", "bottom row"};
        const QString letters = QStringLiteral("BINGO");
        // Both patterns accept the same twelve lines; only the wording of the headline differs.
        for (int pattern : {0, 1}) {
            const QString on = pattern ? QStringLiteral("BINGO on Bingo, ") : QStringLiteral("BINGO on a line, ");
            for (int row = 1; row <= 5; ++row)
                QTest::addRow("%d: %s", pattern, qPrintable(rowNames[row - 1]))
                    << pattern << block(5, 1, row, 1) << on + rowNames[row - 1];
            for (int column = 1; column <= 5; ++column)
                QTest::addRow("%d: column %d", pattern, column)
                    << pattern << block(1, 5, 1, column) << on + letters[column - 1] + QStringLiteral(" column");
            QTest::addRow("%d: diagonal down", pattern)
                << pattern << QList<int> {1, 7, 13, 19, 25} << on + QStringLiteral("diagonal from top left");
            QTest::addRow("%d: diagonal up", pattern)
                << pattern << QList<int> {5, 9, 13, 17, 21} << on + QStringLiteral("diagonal from top right");
        }
        // The corner blocks serve Stamp, Dbl Stamp and Kite alike. The top left one is cells 1, 2,
        // 6, 7 and the bottom right one 19, 20, 24, 25.
        const QList<int> topLeft = block(2, 2, 1, 1), topRight = block(2, 2, 1, 4), bottomLeft = block(2, 2, 4, 1),
                         bottomRight = block(2, 2, 4, 4);
        QTest::newRow("Stamp top left") << 4 << topLeft << "BINGO on Stamp, top left";
        QTest::newRow("Stamp top right") << 4 << topRight << "BINGO on Stamp, top right";
        QTest::newRow("Stamp bottom left") << 4 << bottomLeft << "BINGO on Stamp, bottom left";
        QTest::newRow("Stamp bottom right") << 4 << bottomRight << "BINGO on Stamp, bottom right";
        // Two corners out of four can be chosen in six ways, which are the six rows from here on.
        QTest::newRow("Dbl Stamp top") << 5 << topLeft + topRight << "BINGO on Dbl Stamp, top corners";
        QTest::newRow("Dbl Stamp bottom") << 5 << bottomLeft + bottomRight << "BINGO on Dbl Stamp, bottom corners";
        QTest::newRow("Dbl Stamp left") << 5 << topLeft + bottomLeft << "BINGO on Dbl Stamp, left corners";
        QTest::newRow("Dbl Stamp right") << 5 << topRight + bottomRight << "BINGO on Dbl Stamp, right corners";
        QTest::newRow("Dbl Stamp falling")
            << 5 << topLeft + bottomRight << "BINGO on Dbl Stamp, top left and bottom right";
        QTest::newRow("Dbl Stamp rising")
            << 5 << topRight + bottomLeft << "BINGO on Dbl Stamp, top right and bottom left";
        for (int top = 1; top <= 5; ++top) {
            for (int left = 1; left <= 5; ++left) {
                // The bounds keep a block on the card: one 3 wide may start no further right than
                // column 3, and one 2 high no lower than row 4. That gives 12 places lying, 12
                // standing, and 9 for the Nine Pack.
                if (top <= 4 && left <= 3)
                    QTest::addRow("Six Pack 3 x 2 at %d,%d", top, left)
                        << 6 << block(3, 2, top, left) << "BINGO on Six Pack";
                if (top <= 3 && left <= 4)
                    QTest::addRow("Six Pack 2 x 3 at %d,%d", top, left)
                        << 6 << block(2, 3, top, left) << "BINGO on Six Pack";
                if (top <= 3 && left <= 3)
                    QTest::addRow("Nine Pack at %d,%d", top, left)
                        << 7 << block(3, 3, top, left) << "BINGO on Nine Pack";
            }
        }
        // A kite is a corner block and the rest of the diagonal that runs from it. Cells 1 and 7
        // are already in the top left block, so only 13, 19 and 25 are added.
        QTest::newRow("Kite top left") << 14 << topLeft + QList<int> {13, 19, 25} << "BINGO on Kite, top left";
        QTest::newRow("Kite top right") << 14 << topRight + QList<int> {13, 17, 21} << "BINGO on Kite, top right";
        QTest::newRow("Kite bottom left") << 14 << bottomLeft + QList<int> {5, 9, 13} << "BINGO on Kite, bottom left";
        QTest::newRow("Kite bottom right")
            << 14 << bottomRight + QList<int> {1, 7, 13} << "BINGO on Kite, bottom right";
        // Patterns with a single form take their cells and name from the catalogue itself, so
        // these rows test that the check follows the catalogue, not that the catalogue's shapes
        // are right.
        for (const PatternCatalogue::Pattern &p : PatternCatalogue::patterns()) {
            if (p.kind == PatternCatalogue::Kind::SingleForm)
                QTest::addRow("%s", p.caption) << int(p.index) << QList<int>(p.blackCells.begin(), p.blackCells.end())
                                               << QStringLiteral("BINGO on ") + QString::fromLatin1(p.caption);
        }
    }
    void everyForm()
    {
        QFETCH(int, pattern);
        QFETCH(QList<int>, cells);
        QFETCH(QString, headline);
        // The table lists some forms out of order, such as the bottom left kite with 16, 17, 21,
        // 22 before 5, 9, 13. The verdict's form is compared in ascending order below.
        std::sort(cells.begin(), cells.end());
        const CardNumbers::Card card = CardNumbers::generate(1, 1);
        Numbers order;
        for (int cell : cells) {
            // The centre is never called, so it must not take up a place in the order: a kite of
            // seven cells is won at call 6, the size of this list.
            if (cell != CardNumbers::freeCell)
                order << card.cells[size_t(cell)];
        }
        const CardCheck::Verdict verdict = CardCheck::check(card, pattern, calls(order));
        QCOMPARE(CardCheck::headline(verdict), headline);
        // The win has to come with the very last call; an earlier one would mean that some smaller
        // or wrong form was accepted.
        QCOMPARE(verdict.winningCall, int(order.size()));
        QCOMPARE(QList<int>(verdict.form.begin(), verdict.form.end()), cells);
        // The outline is checked cell by cell, so a cell outlined beyond the form fails as surely
        // as one left out.
        const CardCheck::Marks marks = CardCheck::marks(card, calls(order), verdict);
        for (int k = 1; k <= 25; ++k)
            QCOMPARE(marks.outlined[size_t(k)], cells.contains(k));
        // One short: another form may be as near, so only the count of the
        // numbers still needed is certain.
        order.removeLast();
        const CardCheck::Verdict shortOfOne = CardCheck::check(card, pattern, calls(order));
        QCOMPARE(CardCheck::headline(shortOfOne), QStringLiteral("Not yet"));
        // With the last number withheld exactly one is missing, whichever form the check finds
        // nearest.
        QCOMPARE(shortOfOne.needed.size(), size_t(1));
    }

    // How many ways each pattern has: the table above holds every one.
    void formCounts_data()
    {
        // The counts follow from the shapes: 5 rows, 5 columns and 2 diagonals make 12 lines, two
        // Six Pack shapes in 12 places each make 24, and 3 by 3 places make 9 Nine Packs. A form
        // added to a pattern needs its count here and a row in everyForm_data.
        QTest::addColumn<int>("pattern");
        QTest::addColumn<int>("count");
        QTest::newRow("no pattern") << 0 << 12;
        QTest::newRow("Bingo") << 1 << 12;
        QTest::newRow("Stamp") << 4 << 4;
        QTest::newRow("Dbl Stamp") << 5 << 6;
        QTest::newRow("Six Pack") << 6 << 24;
        QTest::newRow("Nine Pack") << 7 << 9;
        QTest::newRow("Kite") << 14 << 4;
        QTest::newRow("Four Corner") << 2 << 1;
        QTest::newRow("ALL") << 21 << 1;
    }
    void formCounts()
    {
        QFETCH(int, pattern);
        QFETCH(int, count);
        const auto &forms = CardForms::forms(pattern);
        QCOMPARE(int(forms.size()), count);
        // The size alone would not notice a form listed twice in place of a missing one. Sorted
        // cells make two listings of the same form equal, and the set then drops one.
        std::set<PatternCatalogue::Cells> distinct;
        // Each form is copied on purpose, since the list is const and the cells are about to be
        // sorted.
        for (CardForms::Form form : forms) {
            std::sort(form.cells.begin(), form.cells.end());
            distinct.insert(form.cells);
        }
        QCOMPARE(int(distinct.size()), count);
    }

    // The calling order as calls, un-calls and re-calls leave it.
    void callOrder()
    {
        std::vector<qint16> order;
        for (qint16 n : {5, 20, 33})
            CallRules::orderCall(order, n);
        // From 5, 20, 33 this leaves 5, 33. Calling 5 again changes nothing, as it is still in the
        // order, while 20 comes back at the end, because its earlier place was given up.
        CallRules::orderUncall(order, 20);
        CallRules::orderCall(order, 5);
        CallRules::orderCall(order, 20);
        QCOMPARE(order, (std::vector<qint16> {5, 33, 20}));
        // Un-calling a number that was not called must leave the order as it is.
        CallRules::orderUncall(order, 70);
        QCOMPARE(order.size(), size_t(3));
    }

    void entry_data()
    {
        // The message is empty exactly in the rows that are accepted. An empty card number gets a
        // prompt of its own, while an empty series gets the same message as one out of range.
        QTest::addColumn<QString>("series");
        QTest::addColumn<QString>("number");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("message");
        const QString seriesRange = QStringLiteral("The series must be a whole number from 1 to 9999.");
        const QString cardRange = QStringLiteral("The card number must be a whole number from 1 to 999999.");
        QTest::newRow("plain") << "1"
                               << "17" << true << "";
        QTest::newRow("blanks around") << " 9999 "
                                       << " 999999 " << true << "";
        QTest::newRow("no number yet") << "1"
                                       << "" << false << "Type the card's number, from 1 to 999999.";
        QTest::newRow("card 0") << "1"
                                << "0" << false << cardRange;
        QTest::newRow("card too large") << "1"
                                        << "1000000" << false << cardRange;
        // This number does not fit an int, so it must be refused for its range and not wrap round
        // to some other card.
        QTest::newRow("far too long") << "1"
                                      << "99999999999999999999" << false << cardRange;
        QTest::newRow("letters") << "1"
                                 << "B12" << false << cardRange;
        QTest::newRow("sign") << "1"
                              << "-5" << false << cardRange;
        QTest::newRow("fraction") << "1"
                                  << "5.5" << false << cardRange;
        QTest::newRow("series 0") << "0"
                                  << "5" << false << seriesRange;
        QTest::newRow("series too large") << "10000"
                                          << "5" << false << seriesRange;
        QTest::newRow("series empty") << ""
                                      << "5" << false << seriesRange;
    }
    void entry()
    {
        QFETCH(QString, series);
        QFETCH(QString, number);
        QFETCH(bool, ok);
        QFETCH(QString, message);
        const CardEntry::Reading reading = CardEntry::read(series, number);
        QCOMPARE(reading.ok, ok);
        QCOMPARE(reading.message, message);
        // The values are compared only for an accepted entry; the test promises nothing about them
        // after a refusal. The expected ones are trimmed, as blanks around the digits are allowed.
        if (ok) {
            QCOMPARE(reading.series, series.trimmed().toInt());
            QCOMPARE(reading.number, number.trimmed().toInt());
        }
    }

    void printRange_data()
    {
        // Both ends of a range are printed, so it holds last - first + 1 cards: 1 to 10000 is just
        // allowed, and 1 to 10001 is one too many.
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("last");
        QTest::addColumn<QString>("message");
        QTest::newRow("one card") << "5"
                                  << "5"
                                  << "";
        QTest::newRow("the most in one print") << "1"
                                               << "10000"
                                               << "";
        QTest::newRow("one more") << "1"
                                  << "10001"
                                  << "One print holds at most 10000 cards.";
        QTest::newRow("backwards") << "9"
                                   << "3"
                                   << "The last card must not come before the first.";
        QTest::newRow("first not a number") << "x"
                                            << "3"
                                            << "The first card must be a whole number from 1 to 999999.";
        QTest::newRow("last too large") << "1"
                                        << "1000000"
                                        << "The last card must be a whole number from 1 to 999999.";
    }
    void printRange()
    {
        QFETCH(QString, first);
        QFETCH(QString, last);
        QFETCH(QString, message);
        // The series is a valid one here, so the message can only be about the first and last
        // card.
        const CardEntry::Range range = CardEntry::readRange(QStringLiteral("12"), first, last);
        QCOMPARE(range.message, message);
        QCOMPARE(range.ok, message.isEmpty());
        // With a bad series its message comes first, whatever is wrong with the range; this is
        // repeated for each row, good and bad.
        QCOMPARE(CardEntry::readRange(QStringLiteral("0"), first, last).message,
                 QStringLiteral("The series must be a whole number from 1 to 9999."));
    }

    // The daubs are the called numbers on the card and the free centre; the
    // outline is the form won or nearest.
    void marks()
    {
        const CardNumbers::Card card = CardNumbers::generate(1, 1);
        // 70 is not on the card and daubs nothing. The others are cells 1, 5 and 21, and cell 13
        // is daubed without a call. Cell 25 is outlined though 75 was not called, because the
        // outline shows the whole form.
        const std::vector<qint16> order {1, 63, 70, 15};
        const CardCheck::Verdict verdict = CardCheck::check(card, 2, order);
        const CardCheck::Marks marks = CardCheck::marks(card, order, verdict);
        QList<int> daubed, outlined;
        for (int k = 1; k <= 25; ++k) {
            if (marks.daubed[size_t(k)])
                daubed << k;
            if (marks.outlined[size_t(k)])
                outlined << k;
        }
        QCOMPARE(daubed, (QList<int> {1, 5, 13, 21}));
        QCOMPARE(outlined, (QList<int> {1, 5, 21, 25}));
    }

    // The printed page on the papers halls use, with a printer that prints
    // to the sheet's edge and one that keeps a quarter inch free, upright
    // and sideways: the digits reach their height, every card keeps its
    // shape, the edge and the gaps between cards stay free, and the cut
    // marks run down the middle of the gaps.
    void sheet_data()
    {
        QTest::addColumn<int>("perPage");
        QTest::addColumn<QSizeF>("paper");
        QTest::addColumn<double>("printerMargin");
        QTest::addColumn<double>("digitMillimetres");
        // Sizes are in millimetres, upright; the sideways rows swap the sides with transposed.
        const QSizeF a4(210, 297), letter(215.9, 279.4);
        // Each pair is the number of cards on a page and the least height of their digits in
        // millimetres.
        const QList<QPair<int, double>> goals {{1, 11}, {2, 8}, {4, 5.5}, {6, 4}};
        for (const auto &[perPage, digits] : goals) {
            for (const auto &[name, paper] : {qMakePair("A4", a4), qMakePair("Letter", letter)}) {
                // 6.35 mm is the quarter inch, kept free on each side.
                for (double margin : {0.0, 6.35}) {
                    QTest::addRow("%d on %s, %.2f mm free", perPage, name, margin)
                        << perPage << paper << margin << digits;
                    QTest::addRow("%d on %s sideways, %.2f mm free", perPage, name, margin)
                        << perPage << paper.transposed() << margin << digits;
                }
            }
        }
    }
    void sheet()
    {
        QFETCH(int, perPage);
        QFETCH(QSizeF, paper);
        QFETCH(double, printerMargin);
        QFETCH(double, digitMillimetres);
        // At 1200 dots to the inch, as the printer is driven.
        const double perMm = 1200 / 25.4;
        // The layout is given the area the printer can reach, in dots from its own top left
        // corner. A4 with 6.35 mm free on each side leaves 197.3 by 284.3 mm.
        const QRectF page(0, 0, (paper.width() - 2 * printerMargin) * perMm,
                          (paper.height() - 2 * printerMargin) * perMm);
        const CardSheet::Sheet sheet = CardSheet::layout(perPage, page, perMm);
        QCOMPARE(int(sheet.cards.size()), perPage);
        QCOMPARE(sheet.columns * sheet.rows, perPage);
        const double digits = CardSheet::digitHeight(sheet.cell) / perMm;
        QVERIFY2(digits >= digitMillimetres, qPrintable(QString::number(digits)));
        // The 4 mm edge is measured from the printable area, so it comes on top of the margin the
        // printer keeps.
        const QRectF inner = page.adjusted(4 * perMm, 4 * perMm, -4 * perMm, -4 * perMm);
        // A millionth of a millimetre, only to absorb the rounding of doubles.
        const double tolerance = 1e-6 * perMm;
        for (size_t i = 0; i < sheet.cards.size(); ++i) {
            const CardSheet::Place &card = sheet.cards[i];
            QVERIFY(inner.adjusted(-tolerance, -tolerance, tolerance, tolerance).contains(card.box));
            // Upright, a card is 5 cells across and heightInCells down; a quarter turn swaps the
            // two. Both sides are checked against the same cell size, so a stretched card fails.
            const double across = card.turned ? CardSheet::heightInCells : 5;
            const double down = card.turned ? 5 : CardSheet::heightInCells;
            QVERIFY(qAbs(card.box.width() - sheet.cell * across) < tolerance);
            QVERIFY(qAbs(card.box.height() - sheet.cell * down) < tolerance);
            // At least 8 mm from every other card, across or down.
            for (size_t j = i + 1; j < sheet.cards.size(); ++j) {
                const QRectF &other = sheet.cards[j].box;
                // Of the four differences the one for the side where the other card lies is the
                // gap, and the largest picks it out. For a card 10 mm to the right it is 10, the
                // opposite one being negative; if the boxes overlap, all four are negative and the
                // check fails.
                const double apart
                    = std::max(std::max(other.left() - card.box.right(), card.box.left() - other.right()),
                               std::max(other.top() - card.box.bottom(), card.box.top() - other.bottom()));
                QVERIFY2(apart >= 8 * perMm - tolerance, qPrintable(QString::number(apart / perMm)));
            }
            // No cut runs closer than 4 mm to a card.
            for (const QLineF &cut : sheet.cuts) {
                // A cut has no thickness, so its rectangle is flat in one direction; normalizing
                // allows for a line drawn from its far end. The flat side tells whether the cut
                // runs down or across, and so which edges of the card it is measured from.
                const QRectF line = QRectF(cut.p1(), cut.p2()).normalized();
                const double off = line.width() < line.height()
                    ? std::min(qAbs(line.left() - card.box.left()), qAbs(line.left() - card.box.right()))
                    : std::min(qAbs(line.top() - card.box.top()), qAbs(line.top() - card.box.bottom()));
                // QRectF finds no intersection with a rectangle of no width or height, so the line
                // is widened by one dot on each side first.
                QVERIFY(!card.box.intersects(line.adjusted(-1, -1, 1, 1)));
                // 4 mm is half of the smallest gap of 8 mm, so a cut down its middle just passes.
                QVERIFY(off >= 4 * perMm - tolerance);
            }
        }
        // One cut between each two columns and each two rows.
        QCOMPARE(int(sheet.cuts.size()), sheet.columns - 1 + sheet.rows - 1);
        // In reading order.
        QVERIFY(sheet.cards.front().box.top() <= sheet.cards.back().box.top());
        QVERIFY(sheet.cards.front().box.left() <= sheet.cards.back().box.left());
    }

    // Two to a page, each card takes as much of its half of the sheet as
    // its shape allows: turned a quarter on an upright page.
    void twoToAPageFillHalfTheSheet()
    {
        const double perMm = 1200 / 25.4;
        const QRectF page(0, 0, 210 * perMm, 297 * perMm);
        const CardSheet::Sheet sheet = CardSheet::layout(2, page, perMm);
        QCOMPARE(sheet.rows, 2);
        // Each half of the page is 202 mm wide and 140.5 mm high, so the card has to lie on its
        // side to fill it.
        QVERIFY(sheet.cards[0].turned);
        // The 297 mm of height lose 4 mm at each end and an 8 mm gap in the middle; the remaining
        // 281 mm give 140.5 mm to each card.
        const double half = (297 - 8 - 8) / 2.0 * perMm;
        // The card keeps its shape, so only one side need reach its limit: the height of the half,
        // or the 202 mm left between the side edges.
        QVERIFY(qAbs(sheet.cards[0].box.height() - half) < 1e-6 * perMm
                || qAbs(sheet.cards[0].box.width() - (210 - 8) * perMm) < 1e-6 * perMm);
    }
};

// The tests run under a QCoreApplication and need no display. The moc file is included below
// because the class with Q_OBJECT is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestCardRules)
#include "tst_cardrules.moc"
