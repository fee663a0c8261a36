// SPDX-License-Identifier: GPL-3.0-or-later
// How long the caller's calls take while the sound server is stopped
// (SIGSTOP): speakAsync() of a text that is taken, of one refused once the
// stall is known, and the longest wait between the ticks of a 5 ms timer on
// the GUI thread from the stop until both taken texts are reported.
// Goal: each call returns well inside the wait for a connection
// (VoiceTiming::ConnectWaitUs, 1 s); the event loop never stands still
// for longer.
//
// Run by scripts/bench-speech-stall, which starts the server and names its
// process in KALVEX_BENCH_SERVER_PID. Usage:
//   bench_speech_stall [--runs N]
#include "benchSoundServer.h"
#include "benchStats.h"
#include "linkedEspeakVoice.h"
#include "voice/espeakModuleVoice_p.h"
#include "voice/pulseOutput.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>

#include <signal.h>

#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

int main(int argc, char **argv)
{
    if (!Bench::onOwnSoundServer("scripts/bench-speech-stall"))
        return 2;
    const pid_t server = pid_t(qEnvironmentVariableIntValue("KALVEX_BENCH_SERVER_PID"));
    if (server <= 0) {
        std::fprintf(stderr, "run it through scripts/bench-speech-stall, which names the server's process\n");
        return 2;
    }
    QCoreApplication app(argc, argv);
    const int runs = Bench::countOption(argc, argv, "--runs", 20);
    const std::unique_ptr<LinkedEspeakVoice> voice = LinkedEspeakVoice::open();
    if (!voice) {
        std::fprintf(stderr, "the voice could not be opened: %s\n", qPrintable(Err::Description()));
        return 1;
    }
    QSignalSpy ended(voice.get(), &ProgramVoice::endStream);
    QSignalSpy failed(voice.get(), &ProgramVoice::speakFailed);
    const std::shared_ptr<PulseOutput> output = PulseOutput::shared();
    const QString text = QStringLiteral("Oh, 62");

    // Until a call has played again.
    const auto speaks = [&] {
        for (int attempt = 0; attempt < 600; ++attempt) {
            const qsizetype before = ended.count();
            const qsizetype failedBefore = failed.count();
            if (voice->speakAsync(text)
                && QTest::qWaitFor([&] { return ended.count() > before || failed.count() > failedBefore; }, 60000)
                && ended.count() > before)
                return true;
            Err::Clear();
            if (!QTest::qWaitFor([&] { return output->reachable(); }, 60000))
                return false;
            QTest::qWait(100);
        }
        return false;
    };

    std::vector<qint64> taken, refused, longestGap;
    QElapsedTimer clock;
    clock.start();
    for (int run = 0; run < runs; ++run) {
        if (!speaks()) {
            std::fprintf(stderr, "the voice did not speak again\n");
            return 1;
        }
        qint64 lastTick = clock.nsecsElapsed();
        qint64 gap = 0;
        QTimer ticks;
        ticks.setInterval(5);
        QObject::connect(&ticks, &QTimer::timeout, [&] {
            const qint64 now = clock.nsecsElapsed();
            gap = std::max(gap, now - lastTick);
            lastTick = now;
        });
        ticks.start();
        ::kill(server, SIGSTOP);
        const qsizetype failedBefore = failed.count();
        const qint64 callNs = clock.nsecsElapsed();
        const bool wasTaken = voice->speakAsync(text);
        taken.push_back(clock.nsecsElapsed() - callNs);
        if (wasTaken && !QTest::qWaitFor([&] { return failed.count() > failedBefore; }, 60000)) {
            ::kill(server, SIGCONT);
            std::fprintf(stderr, "a text on the stopped server was never reported\n");
            return 1;
        }
        Err::Clear();
        const qint64 refusedNs = clock.nsecsElapsed();
        voice->speakAsync(text);
        refused.push_back(clock.nsecsElapsed() - refusedNs);
        Err::Clear();
        longestGap.push_back(std::max(gap, clock.nsecsElapsed() - lastTick));
        ::kill(server, SIGCONT);
    }

    std::printf("%d stalls of the sound server:\n", runs);
    Bench::print("speakAsync() returned, taken", Bench::stats(taken), "ms", 1e-3, 3);
    Bench::print("speakAsync() returned, refused", Bench::stats(refused), "ms", 1e-3, 3);
    Bench::print("longest GUI tick gap in the stall", Bench::stats(longestGap), "ms", 1e-3, 1);
    const double limitUs = double(VoiceTiming::ConnectWaitUs);
    const bool met = Bench::stats(taken).max < limitUs && Bench::stats(refused).max < limitUs
        && Bench::stats(longestGap).max < limitUs;
    std::printf("every figure under %.0f ms: %s\n", limitUs / 1e3, met ? "yes" : "no");
    return 0;
}
