// SPDX-License-Identifier: GPL-3.0-or-later
// How long a call waits for its voice: the time from speakAsync() to the
// first synthesised samples handed to the audio sink (on the audio thread),
// beside espeak-ng synthesising the same text straight through its C API, in
// alternating runs; and how long speakAsync() itself takes; the run's first
// call apart from the rest.
// Goals: the first samples reach the sink within 1.5 times the direct
// synthesis time and within 50 ms of the call.
//
// Run by scripts/bench-speech, in sound servers of its own. Usage:
//   bench_speech [--runs N]

#include "benchSoundServer.h"
#include "benchStats.h"
#include "linkedEspeakVoice.h"
#include "shell/errors/runTimeError.h"

#include <espeak-ng/speak_lib.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

const char Text[] = "Oh, 62";

struct DirectRun
{
    QElapsedTimer *clock;
    qint64 startNs;
    qint64 firstSamplesNs = -1;
    qint64 bytes = 0;
};

int directCallback(short *wav, int count, espeak_EVENT *events)
{
    auto *run = static_cast<DirectRun *>(events->user_data);
    if (wav && count > 0) {
        if (run->firstSamplesNs < 0)
            run->firstSamplesNs = run->clock->nsecsElapsed() - run->startNs;
        run->bytes += qint64(count) * 2;
    }
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    if (!Bench::onOwnSoundServer("scripts/bench-speech"))
        return 2;
    QCoreApplication app(argc, argv);
    const int runs = Bench::countOption(argc, argv, "--runs", 50);

    std::unique_ptr<LinkedEspeakVoice> voice = LinkedEspeakVoice::open();
    if (!voice) {
        std::fprintf(stderr, "%s\n", qPrintable(Err::Description()));
        return 1;
    }

    QElapsedTimer clock;
    clock.start();
    std::atomic<qint64> handedNs {-1};
    voice->setAudioHandedHook([&](int) {
        if (handedNs < 0)
            handedNs = clock.nsecsElapsed();
    });
    int ended = 0;
    QObject::connect(voice.get(), &ProgramVoice::endStream, [&](int) { ++ended; });

    std::vector<qint64> layerFirst, layerReturn, directFull, directFirst;
    qint64 firstCallFirstNs = 0, firstCallReturnNs = 0, firstCallDirectNs = 0;
    // The first run of each warms up the engine and the audio server
    // connection: it is the run's first spoken call, reported on its own.
    for (int run = -1; run < runs; ++run) {
        DirectRun direct {&clock, 0};
        espeak_SetSynthCallback(directCallback);
        direct.startNs = clock.nsecsElapsed();
        espeak_Synth(Text, sizeof Text, 0, POS_CHARACTER, 0, espeakCHARS_UTF8, nullptr, &direct);
        const qint64 directNs = clock.nsecsElapsed() - direct.startNs;

        handedNs = -1;
        const int endedBefore = ended;
        const qint64 callNs = clock.nsecsElapsed();
        if (!voice->speakAsync(QString::fromLatin1(Text))) {
            std::fprintf(stderr, "speakAsync failed: %d %s\n", Err::Number(), qPrintable(Err::Description()));
            return 1;
        }
        const qint64 returnNs = clock.nsecsElapsed() - callNs;

        QEventLoop wait;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            if (ended > endedBefore)
                wait.quit();
        });
        poll.start(5);
        QTimer::singleShot(15000, &wait, &QEventLoop::quit);
        wait.exec();
        if (ended == endedBefore || handedNs < 0) {
            std::fprintf(stderr, "the text never ended\n");
            return 1;
        }

        if (run < 0) {
            firstCallFirstNs = handedNs - callNs;
            firstCallReturnNs = returnNs;
            firstCallDirectNs = directNs;
            continue;
        }
        directFull.push_back(directNs);
        directFirst.push_back(direct.firstSamplesNs);
        layerFirst.push_back(handedNs - callNs);
        layerReturn.push_back(returnNs);
    }

    const Bench::Stats first = Bench::stats(layerFirst);
    const Bench::Stats full = Bench::stats(directFull);
    const auto ms = [](const Bench::Stats &s) { return Bench::spread(s, 3, "ms", 1e-3); };
    std::printf("\"%s\", %d alternating runs:\n", Text, runs);
    std::printf("  espeak-ng direct, whole text synthesised    %s\n", ms(full).c_str());
    std::printf("  espeak-ng direct, first samples             %s\n", ms(Bench::stats(directFirst)).c_str());
    std::printf("  speakAsync() to first samples in the sink   %s\n", ms(first).c_str());
    std::printf("  speakAsync() returned                       %s\n", ms(Bench::stats(layerReturn)).c_str());
    std::printf("  ratio to direct whole-text synthesis        %.2f of medians, run by run %s  (goal <= 1.5)\n",
                first.median / full.median,
                Bench::spread(Bench::statsOf(Bench::ratios(layerFirst, directFull)), 2, "").c_str());
    std::printf("  under 50 ms                                 %s\n", first.median / 1e3 < 50.0 ? "yes" : "no");
    std::printf("the run's first spoken call (the voice open, its output just connected):\n");
    std::printf("  espeak-ng direct, whole text synthesised    %8.3f ms\n", double(firstCallDirectNs) / 1e6);
    std::printf("  speakAsync() to first samples in the sink   %8.3f ms\n", double(firstCallFirstNs) / 1e6);
    std::printf("  speakAsync() returned                       %8.3f ms\n", double(firstCallReturnNs) / 1e6);
    return 0;
}
