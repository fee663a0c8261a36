// SPDX-License-Identifier: GPL-3.0-or-later
#include "patternPictures.h"
#include "patterns/patternCard.h"
#include "patterns/patternCatalogue.h"

#include <QTest>

#include <algorithm>
#include <cstring>

// Checks the pattern catalogue and the card's geometry as plain data, with no window. The pictures
// of the shapes are checked first for their own form, then each catalogue entry, its frames and
// its shaded columns are compared with the picture of the same index. Indexes outside the
// catalogue must give null. The cell positions are checked against worked numbers, including how
// fractional sizes are rounded. Declaring the metatype lets a PatternPicture travel through a test
// data column.
Q_DECLARE_METATYPE(PatternPicture)

namespace {

// A cell is marked only when it is listed exactly once, so a number entered twice leaves a blank
// and the comparison with the picture fails.
QString cellsPicture(const PatternCatalogue::Cells &cells)
{
    return cardPicture([&cells](int k) { return std::count(cells.begin(), cells.end(), qint16(k)) == 1; });
}

} // namespace

// The catalogue and the frame table read as data, against the pictures of
// the shapes, and the places of the card's cells.
class TestPatternRules : public QObject
{
    Q_OBJECT

private slots:
    // The index must equal the place plus one, because pictureOf() finds a picture by that rule
    // alone.
    void picturesAreWellFormed()
    {
        QCOMPARE(patternPictures().size(), size_t(21));
        for (size_t i = 0; i < patternPictures().size(); ++i) {
            const PatternPicture &p = patternPictures()[i];
            QCOMPARE(p.index, int(i + 1));
            for (const char *picture : p.pictures) {
                QCOMPARE(std::strlen(picture), size_t(25));
                // strspn counts the leading run of allowed characters, so 25 means that nothing
                // but X and the dot occurs.
                QCOMPARE(std::strspn(picture, "X."), size_t(25));
            }
        }
    }

    void everyPatternAsPictured_data()
    {
        QTest::addColumn<PatternPicture>("expected");
        for (const PatternPicture &p : patternPictures())
            QTest::newRow(p.caption) << p;
    }
    void everyPatternAsPictured()
    {
        QFETCH(PatternPicture, expected);
        const PatternCatalogue::Pattern *p = PatternCatalogue::pattern(expected.index);
        // QVERIFY leaves the test on null, so the lines below may dereference p.
        QVERIFY(p);
        QCOMPARE(p->index, qint16(expected.index));
        QCOMPARE(QString::fromLatin1(p->caption), QString::fromLatin1(expected.caption));

        const std::vector<PatternCatalogue::Cells> *frames = PatternCatalogue::frames(expected.index);
        // The two kinds keep their cells in different places: an animated pattern has frames and
        // an empty blackCells, a single form has blackCells and no frames at all.
        if (expected.animated()) {
            QCOMPARE(p->kind, PatternCatalogue::Kind::Animated);
            QVERIFY(p->blackCells.empty());
            QVERIFY(frames);
            // Compared before the loop, which indexes the pictures by frame number.
            QCOMPARE(frames->size(), expected.pictures.size());
            for (size_t f = 0; f < frames->size(); ++f) {
                QCOMPARE(cellsPicture((*frames)[f]), cardPicture(expected.pictures[f]));
                // Each cell once, in card order, so the table reads like the card.
                QVERIFY(std::is_sorted((*frames)[f].begin(), (*frames)[f].end()));
                // In a sorted list equal cells are neighbours, so finding no equal pair rules out
                // every duplicate.
                QVERIFY(std::adjacent_find((*frames)[f].begin(), (*frames)[f].end()) == (*frames)[f].end());
            }
        } else {
            QCOMPARE(p->kind, PatternCatalogue::Kind::SingleForm);
            QVERIFY(!frames);
            QCOMPARE(cellsPicture(p->blackCells), cardPicture(expected.pictures.front()));
            QVERIFY(std::is_sorted(p->blackCells.begin(), p->blackCells.end()));
            QVERIFY(std::adjacent_find(p->blackCells.begin(), p->blackCells.end()) == p->blackCells.end());
        }

        QString shaded;
        for (int n = 1; n <= 75; ++n) {
            // Letters are gathered as n rises, so the expected string must be in card order, such
            // as "ING".
            if (p->shades(n) && !shaded.contains(letterOf(n)))
                shaded += letterOf(n);
        }
        QCOMPARE(shaded, QString::fromLatin1(expected.shadedLetters));
        // Whole letter ranges only: a column is shaded in full or not at all.
        for (int n = 1; n <= 75; ++n)
            QCOMPARE(p->shades(n), shaded.contains(letterOf(n)));
        QVERIFY(!p->shades(0));
        QVERIFY(!p->shades(76));
    }

    void onlyButtonIndexesArePatterns()
    {
        // 0 and 22 lie just outside the range 1 to 21.
        for (int index : {-1, 0, 22, 32767}) {
            QVERIFY(!PatternCatalogue::pattern(index));
            QVERIFY(!PatternCatalogue::frames(index));
        }
        QCOMPARE(PatternCatalogue::patterns().size(), size_t(21));
    }

    void cellsStandInFiveRowsTenTwipsApart()
    {
        const auto at = PatternCard::cellPositions(0, 0, 425, 450);
        for (int k = 1; k <= 25; ++k) {
            const int column = (k - 1) % 5;
            const int row = (k - 1) / 5;
            QCOMPARE(at[size_t(k)], QPoint(435 * column, 460 * row));
        }
        // Cell 25 is in column 4 and row 4, counted from 0: 4 * 435 = 1740 and 4 * 460 = 1840. Its
        // far edges are then 2165 and 2290.
        QCOMPARE(at[25], QPoint(1740, 1840));
        // The whole card fits in its frame of 2205 x 2370 twips.
        QVERIFY(at[25].x() + 425 <= 2205 && at[25].y() + 450 <= 2370);

        const auto moved = PatternCard::cellPositions(100, 200, 425, 450);
        QCOMPARE(moved[1], QPoint(100, 200));
        // Cell 7 is one column and one row in: 100 + 435 = 535 and 200 + 460 = 660.
        QCOMPARE(moved[7], QPoint(535, 660));
    }

    void positionsRoundHalvesToTheEvenTwip_data()
    {
        QTest::addColumn<double>("width");
        QTest::addColumn<double>("height");
        QTest::addColumn<QList<int>>("rowLefts");
        QTest::addColumn<QList<int>>("columnTops");
        // Each sum is rounded before the next is added.
        QTest::newRow("half down to even")
            << 0.5 << 0.5 << QList<int> {0, 10, 20, 30, 40} << QList<int> {0, 10, 20, 30, 40};
        QTest::newRow("half up to even") << 1.5 << 1.5 << QList<int> {0, 12, 24, 36, 48}
                                         << QList<int> {0, 12, 24, 36, 48};
        // With a width of 0.6, 10.6 becomes 11, then 21.6 becomes 22, and so on to 44; rounding
        // only the final sum of 42.4 would give 42.
        QTest::newRow("not a half") << 0.6 << 2.4 << QList<int> {0, 11, 22, 33, 44} << QList<int> {0, 12, 24, 36, 48};
    }
    void positionsRoundHalvesToTheEvenTwip()
    {
        QFETCH(double, width);
        QFETCH(double, height);
        QFETCH(QList<int>, rowLefts);
        QFETCH(QList<int>, columnTops);
        const auto at = PatternCard::cellPositions(0, 0, width, height);
        for (int k = 1; k <= 25; ++k) {
            // Cells of one column share a left edge and cells of one row share a top, so five
            // values each way describe all 25.
            QCOMPARE(at[size_t(k)].x(), rowLefts[(k - 1) % 5]);
            QCOMPARE(at[size_t(k)].y(), columnTops[(k - 1) / 5]);
        }
    }
};

// No application object is made; these tests use only data and points, never a widget.
QTEST_APPLESS_MAIN(TestPatternRules)
#include "tst_patternrules.moc"
