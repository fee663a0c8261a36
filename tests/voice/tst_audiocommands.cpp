// SPDX-License-Identifier: GPL-3.0-or-later
// The audio thread's command queue: every command posted is run or
// destroyed, exactly once, whatever is left in it at the end.
#include "voice/audioCommands.h"

#include <QtTest>

#include <poll.h>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

namespace {

// Counts what happens to each command: run, and destroyed (its last copy).
struct Tally
{
    std::atomic<int> runs {0};
    std::atomic<int> destroyed {0};
};

// Copies of the command share one token, so destroyed rises once however often the queue copies or
// moves it. The token holds nullptr, but a shared_ptr built with a deleter still runs it.
AudioCommands::Command counted(const std::shared_ptr<Tally> &tally)
{
    // The token's deleter runs when the command's last copy goes.
    std::shared_ptr<void> token(nullptr, [tally](void *) { ++tally->destroyed; });
    return [tally, token] { ++tally->runs; };
}

// A timeout of 0 only looks and does not wait. A timeout and a poll error both come out as false.
bool woken(const AudioCommands &commands, int timeoutMs)
{
    pollfd fd {commands.wakeFd(), POLLIN, 0};
    return ::poll(&fd, 1, timeoutMs) == 1;
}

} // namespace

// Each test posts commands and compares how many ran with how many were destroyed. The Tally is
// held by shared_ptr outside the queue's scope, so it can still be read once the queue's
// destructor has dropped what was left.
class TestAudioCommands : public QObject
{
    Q_OBJECT

private slots:
    void commandsRunOnceInOrder()
    {
        AudioCommands commands;
        QVERIFY(commands.valid());
        QVERIFY(!woken(commands, 0));
        std::vector<int> order;
        for (int i = 0; i < 5; ++i)
            QVERIFY(commands.post([&order, i] { order.push_back(i); }));
        QVERIFY(woken(commands, 0));
        commands.runPending();
        QCOMPARE(order, (std::vector<int> {0, 1, 2, 3, 4}));
        // The pipe is empty again: nothing is run twice.
        QVERIFY(!woken(commands, 0));
        commands.runPending();
        QCOMPARE(order.size(), size_t(5));
    }

    void aCommandPostedByACommandRunsInTheSameTurn()
    {
        AudioCommands commands;
        int runs = 0;
        QVERIFY(commands.post([&] {
            ++runs;
            commands.post([&] { ++runs; });
        }));
        // One call must drain both: the outer command posts the inner one while runPending() is
        // already at work.
        commands.runPending();
        QCOMPARE(runs, 2);
        QCOMPARE(commands.pending(), size_t(0));
    }

    void commandsLeftAtTheEndAreDestroyedUnrun_data()
    {
        QTest::addColumn<int>("posted");
        QTest::addColumn<int>("runBeforeClose");
        QTest::newRow("all run") << 50 << 50;
        QTest::newRow("none run") << 50 << 0;
        QTest::newRow("some run, the rest left") << 50 << 20;
    }

    void commandsLeftAtTheEndAreDestroyedUnrun()
    {
        QFETCH(int, posted);
        QFETCH(int, runBeforeClose);
        auto tally = std::make_shared<Tally>();
        {
            AudioCommands commands;
            for (int i = 0; i < posted; ++i) {
                // The close is itself a queued command, placed after the first runBeforeClose
                // counted ones. With 50 posted and 20 to run it is the 21st, and the 30 behind it
                // stay unrun. In the "all run" row i never reaches 50, so only the close() further
                // down applies.
                if (i == runBeforeClose)
                    QVERIFY(commands.post([&commands] { commands.close(); }));
                QVERIFY(commands.post(counted(tally)));
            }
            commands.runPending();
            QCOMPARE(tally->runs.load(), runBeforeClose);
            // Commands behind the close are still held here, neither run nor destroyed; they go
            // with the queue at the end of the scope.
            QCOMPARE(tally->destroyed.load(), runBeforeClose);
            // A closed queue refuses, and destroys what it refused.
            commands.close();
            QVERIFY(!commands.post(counted(tally)));
            QCOMPARE(tally->destroyed.load(), runBeforeClose + 1);
        }
        // The one added is the command refused after the close: 50 posted make 51 destroyed, even
        // where only 20 ran.
        QCOMPARE(tally->destroyed.load(), posted + 1);
        QCOMPARE(tally->runs.load(), runBeforeClose);
    }

    void threadsPostingWhileTheAudioThreadRunsLoseNothing()
    {
        constexpr int PerThread = 2000;
        auto tally = std::make_shared<Tally>();
        std::atomic<bool> stop {false};
        {
            AudioCommands commands;
            // Runs what it is woken for, as the audio thread's main loop does.
            std::thread audio([&] {
                // The 5 ms timeout lets the loop look at stop again when no command comes in.
                while (!stop) {
                    if (woken(commands, 5))
                        commands.runPending();
                }
            });
            std::vector<std::thread> posters;
            std::atomic<int> refused {0};
            for (int t = 0; t < 3; ++t) {
                posters.emplace_back([&] {
                    for (int i = 0; i < PerThread; ++i) {
                        if (!commands.post(counted(tally)))
                            ++refused;
                    }
                });
            }
            for (std::thread &poster : posters)
                poster.join();
            QCOMPARE(refused.load(), 0);
            // Every wake-up is heard: the last commands run without another post.
            QTRY_COMPARE(tally->runs.load(), 3 * PerThread);
            stop = true;
            audio.join();
        }
        // Checked after the queue has gone, so copies it might still have held are counted too: 3
        // threads of 2000 make 6000.
        QCOMPARE(tally->destroyed.load(), 3 * PerThread);
    }

    void aFullQueueRefusesAndDestroys()
    {
        auto tally = std::make_shared<Tally>();
        {
            AudioCommands commands;
            for (size_t i = 0; i < AudioCommands::Limit; ++i)
                QVERIFY(commands.post(counted(tally)));
            QVERIFY(!commands.post(counted(tally)));
            commands.runPending();
            // Draining makes room again, so the limit is on what is waiting and not on what was
            // ever posted.
            QVERIFY(commands.post(counted(tally)));
        }
        QCOMPARE(tally->runs.load(), int(AudioCommands::Limit));
        // Limit commands ran, one was refused, and the one posted after the drain was destroyed
        // unrun with the queue, hence two more than the runs.
        QCOMPARE(tally->destroyed.load(), int(AudioCommands::Limit) + 2);
    }
};

QTEST_GUILESS_MAIN(TestAudioCommands)
#include "tst_audiocommands.moc"
