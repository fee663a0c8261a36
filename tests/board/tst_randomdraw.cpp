// SPDX-License-Identifier: GPL-3.0-or-later
#include "board/randomDraw.h"
#include "testHooks.h"

#include <QTest>

#include <set>

// Checks the random draw of bingo numbers: that the pool holds just the numbers neither called nor
// shaded, that picks from it spread evenly, and that a set seed repeats its draws. Each test
// builds a pool from a CallRegister, takes a fresh generator and hands both to pick. The draw seed
// is state shared by the tests, so cleanup, which Qt Test runs after each test function, clears it
// before the next one starts.
class TestRandomDraw : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { TestHooks::setDrawSeed(std::nullopt); }

    void fullPoolIsUniform()
    {
        // 75,000 draws with fixed seeds, 1,000 expected for each number;
        // the 0.1% critical value of chi-square with 74 degrees of freedom
        // is about 117.
        TestHooks::setDrawSeed(20261218);
        const CallRegister none;
        const auto pool = RandomDraw::pool(none);
        QCOMPARE(pool.size(), std::size_t(75));
        // Slot 0 stands for no number: it lets the counts be indexed by the number itself and
        // shows at the end that 0 was not drawn.
        std::array<int, 76> counts {};
        for (int i = 0; i < 75000; ++i) {
            auto g = RandomDraw::freshGenerator();
            ++counts[RandomDraw::pick(pool, g)];
        }
        double chiSquare = 0;
        for (int n = 1; n <= 75; ++n)
            chiSquare += (counts[n] - 1000.0) * (counts[n] - 1000.0) / 1000.0;
        QVERIFY2(chiSquare < 117, qPrintable(QString::number(chiSquare)));
        QCOMPARE(counts[0], 0);
    }

    void drawsInOneClockTickDiffer()
    {
        // Two draws within one tick of the clock (R pressed twice, or the
        // clock's coarse steps) get seeds of their own from the system's
        // entropy.
        const auto pool = RandomDraw::pool({});
        for (const quint64 tick : {quint64(0), quint64(1766059200123456789)}) {
            auto first = RandomDraw::freshGenerator(tick);
            auto second = RandomDraw::freshGenerator(tick);
            std::vector<int> a;
            std::vector<int> b;
            for (int i = 0; i < 20; ++i) {
                a.push_back(RandomDraw::pick(pool, first));
                b.push_back(RandomDraw::pick(pool, second));
            }
            // Twenty picks from 75 numbers agree by chance about once in 3e37 runs, so equal lists
            // mean equal seeds.
            QVERIFY(a != b);
        }
    }

    void calledAndShadedNumbersAreNeverDrawn()
    {
        // Shaded I, N and G as "Four Corner" shades them, with calls among
        // them and outside them.
        CallRegister marks;
        for (int n = 16; n <= 60; ++n)
            marks.Shaded[n] = 1;
        for (int n : {3, 20, 70})
            marks.Called[n] = 1;
        const auto pool = RandomDraw::pool(marks);
        // 75 less the 45 shaded numbers, 3 and 70; 20 is both called and shaded and counts once.
        QCOMPARE(pool.size(), std::size_t(28));
        std::set<int> seen;
        for (int i = 0; i < 5000; ++i) {
            auto g = RandomDraw::freshGenerator();
            const int n = RandomDraw::pick(pool, g);
            QVERIFY(marks.Called[n] == 0 && marks.Shaded[n] == 0);
            seen.insert(n);
        }
        QCOMPARE(seen.size(), std::size_t(28));
    }

    void lastNumberLeftIsAlwaysDrawn()
    {
        CallRegister marks;
        marks.Called.fill(1);
        // The fill also marked slot 0. Clearing it checks that 0 stays out of the pool even when
        // unmarked; 45 is uncalled but shaded, so 44 alone remains.
        marks.Called[0] = 0;
        marks.Called[44] = 0;
        marks.Shaded[45] = 1;
        marks.Called[45] = 0;
        const auto pool = RandomDraw::pool(marks);
        for (int i = 0; i < 100; ++i) {
            auto g = RandomDraw::freshGenerator();
            QCOMPARE(RandomDraw::pick(pool, g), qint16(44));
        }
    }

    void fixedSeedRepeats()
    {
        const auto pool = RandomDraw::pool({});
        auto draws = [&] {
            std::vector<int> picks;
            for (int i = 0; i < 20; ++i) {
                auto g = RandomDraw::freshGenerator();
                picks.push_back(RandomDraw::pick(pool, g));
            }
            return picks;
        };
        TestHooks::setDrawSeed(1234);
        const auto first = draws();
        // Setting the same seed again starts the sequence over; without this the second run would
        // go on from where the first stopped.
        TestHooks::setDrawSeed(1234);
        QCOMPARE(draws(), first);
        TestHooks::setDrawSeed(std::nullopt);
        QVERIFY(draws() != first);
        // Guards against a seed that gives the same pick at each call, which would pass the
        // comparison above.
        QVERIFY(std::set<int>(first.begin(), first.end()).size() > 10);
    }
};

QTEST_GUILESS_MAIN(TestRandomDraw)
#include "tst_randomdraw.moc"
