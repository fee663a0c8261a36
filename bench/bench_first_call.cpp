// SPDX-License-Identifier: GPL-3.0-or-later
// A run's first spoken call, through the program's own voice: the voice
// module loaded from beside this executable (where it is built), as the
// program loads it. Each process makes one first call, so the script runs
// it afresh for each sample.
//
// The GUI thread's longest stall: the longest gap between the ticks of a
// 1 ms timer, from "Make Voice Calls" being ticked (prepare(), which loads
// the module and starts the engine off the GUI thread) to the first call's
// end; and how long the call's own operations (setRate, speakAsync) held
// the GUI thread. Goal: no stall over one frame (16 ms).
//
// Usage: bench_first_call [--unprepared|--prepared] [--call-after MS]
//   --unprepared   no prepare(): the first call loads everything itself
//   --prepared     prepare() as the box is ticked (the default)
//   --call-after   the call this long after the tick (default 500 ms)
// Prints one line: stall_ms (the longest), before_call_ms (the longest
// before the call), call_ms, ended_ms (from the call to its end).

#include "benchSoundServer.h"
#include "shell/errors/runTimeError.h"
#include "voice/programVoice.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <cstdio>
#include <cstring>

namespace {

// The longest wait between two ticks of a fast timer.
class Heartbeat
{
public:
    Heartbeat()
    {
        m_timer.setTimerType(Qt::PreciseTimer);
        m_timer.setInterval(1);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            const qint64 now = m_clock.nsecsElapsed();
            m_longestNs = qMax(m_longestNs, now - m_lastNs);
            m_lastNs = now;
        });
        m_clock.start();
        m_timer.start();
    }
    double longestMs() const { return double(m_longestNs) / 1e6; }
    // The longest since the last restart().
    double restart()
    {
        const double longest = longestMs();
        m_longestNs = 0;
        return longest;
    }

private:
    QTimer m_timer;
    QElapsedTimer m_clock;
    qint64 m_lastNs = 0;
    qint64 m_longestNs = 0;
};

void idle(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

} // namespace

int main(int argc, char **argv)
{
    if (!Bench::onOwnSoundServer("scripts/bench-speech"))
        return 2;
    QCoreApplication app(argc, argv);
    bool prepared = true;
    int callAfterMs = 500;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--unprepared") == 0)
            prepared = false;
        if (std::strcmp(argv[i], "--call-after") == 0 && i + 1 < argc)
            callAfterMs = std::atoi(argv[++i]);
    }

    std::unique_ptr<ProgramVoice> voice = ProgramVoice::create();
    int ended = 0;
    QObject::connect(voice.get(), &ProgramVoice::endStream, [&](int) { ++ended; });
    QObject::connect(voice.get(), &ProgramVoice::speakFailed, [&](int, int number, const QString &description) {
        std::fprintf(stderr, "failed: %d %s\n", number, qPrintable(description));
        ++ended;
    });
    idle(200);

    Heartbeat heartbeat;
    idle(20);
    QElapsedTimer clock;
    clock.start();
    if (prepared)
        voice->prepare(nullptr, nullptr);
    idle(callAfterMs);
    const double beforeCallMs = heartbeat.restart();
    const qint64 callNs = clock.nsecsElapsed();
    Err::Clear();
    if (!voice->setRate(0) || !voice->speakAsync(QStringLiteral("Oh, 62"))) {
        std::fprintf(stderr, "the call failed: %d %s\n", Err::Number(), qPrintable(Err::Description()));
        return 1;
    }
    const double callMs = double(clock.nsecsElapsed() - callNs) / 1e6;
    QEventLoop wait;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (ended)
            wait.quit();
    });
    poll.start(2);
    QTimer::singleShot(15000, &wait, &QEventLoop::quit);
    wait.exec();
    if (!ended)
        return 1;
    std::printf("stall_ms=%.2f before_call_ms=%.2f call_ms=%.2f ended_ms=%.0f\n",
                qMax(beforeCallMs, heartbeat.longestMs()), beforeCallMs, callMs,
                double(clock.nsecsElapsed() - callNs) / 1e6);
    return 0;
}
