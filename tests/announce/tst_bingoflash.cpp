// SPDX-License-Identifier: GPL-3.0-or-later
#include "announce/bingoFlash.h"
#include "bingoTicks.h"

#include <QTest>

// The flashing rule alone: the run's state carried through two
// announcements, each opening the word at cyan 250 points.
class TestBingoFlash : public QObject
{
    Q_OBJECT

private slots:
    void twoAnnouncements_data() { addBingoTickRows(); }
    void twoAnnouncements()
    {
        QFETCH(int, row);
        const BingoTick &want = bingoTicks[size_t(row)];
        BingoFlash::State state;
        double points = 0;
        quint32 color = 0;
        // For the row "2nd tick 2 black 300" this runs six ticks and then two: the step reaches 3
        // in the first announcement and 4 in the second.
        for (int a = 1; a <= want.announcement; ++a) {
            points = BingoFlash::openingPoints;
            color = BingoFlash::openingColor;
            for (int t = 0; t < ticksOfAnnouncement(want, a); ++t) {
                const BingoFlash::Change change = BingoFlash::tick(state);
                // An unset value keeps what came before: on the first announcement's second tick,
                // step 0 gives neither, so the word stays white at 250.
                points = change.points.value_or(points);
                color = change.color.value_or(color);
            }
        }
        QCOMPARE(points, want.points);
        QCOMPARE(color, want.color);
        QCOMPARE(state.FlashOn, want.flashOn);
        QCOMPARE(state.FlashStep, want.flashStep);
    }

    void stepOutsideTheCycleChangesNothing_data()
    {
        QTest::addColumn<int>("step");
        QTest::newRow("0") << 0;
        QTest::newRow("7") << 7;
        QTest::newRow("-1") << -1;
    }
    void stepOutsideTheCycleChangesNothing()
    {
        QFETCH(int, step);
        // The flash starts on because the step is used and advanced by the tick that switches it
        // off; a tick from off shows white and leaves the step alone.
        BingoFlash::State state {true, qint16(step)};
        const BingoFlash::Change change = BingoFlash::tick(state);
        QVERIFY(!change.points);
        QVERIFY(!change.color);
        QCOMPARE(state.FlashOn, false);
        // The step still moves on, so 7 becomes 8 and -1 becomes 0; the return to 1 belongs to
        // step 6.
        QCOMPARE(state.FlashStep, qint16(step + 1));
    }
};

QTEST_APPLESS_MAIN(TestBingoFlash)
#include "tst_bingoflash.moc"
