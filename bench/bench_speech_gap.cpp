// SPDX-License-Identifier: GPL-3.0-or-later
// When a text's end is noticed, against paplay draining the same audio on the
// same sink, and what a long queue of calls holds.
//
// End delay: from the moment a text's first samples are handed to the sink
// to its endStream(), less the length of its audio. paplay's delay: from its
// start to its exit (it drains its stream before it exits), less the same
// length, with nothing else on the sink and beside the voice. Goal: the
// voice's delay at most 100 ms above paplay's, and the gap between the two
// sayings of a call (from the first's endStream to the second's first
// samples in the sink) small beside both.
//
// Write requests: how late the audio thread's main loop serves a timer due
// every 5 ms while two voices speak long texts at once, one starting its
// texts while the other plays: what a stream's write request may wait for
// behind whatever else the loop does (goal: below the streams' 60 ms target
// latency, so that no stream runs dry; the less the better).
//
// Queue: the heap held by 1,000 calls queued at once (each call's second
// saying is queued only when its first has ended, so one text a call).
//
// Needs a sound server (scripts/bench-speech-gap starts one of each kind).
// Usage: bench_speech_gap [--runs N] [--queue N]

#include "benchSoundServer.h"
#include "benchStats.h"
#include "linkedEspeakVoice.h"
#include "shell/errors/runTimeError.h"
#include "voice/audioTimer.h"
#include "voice/pulseOutput.h"
#include "voice/secondSaying.h"

#include <pulse/rtclock.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <vector>

namespace {

const QString Phrase = QStringLiteral("Oh, 62");

bool writeWav(const QString &path, const QByteArray &samples, int sampleRate)
{
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    auto u32 = [&out](quint32 v) { out.write(reinterpret_cast<const char *>(&v), 4); };
    auto u16 = [&out](quint16 v) { out.write(reinterpret_cast<const char *>(&v), 2); };
    out.write("RIFF", 4);
    u32(quint32(36 + samples.size()));
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1); // PCM
    u16(1); // mono
    u32(quint32(sampleRate));
    u32(quint32(sampleRate * 2));
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(quint32(samples.size()));
    out.write(samples);
    return out.error() == QFile::NoError;
}

double audioMs(qsizetype bytes)
{
    return LinkedEspeakVoice::durationUs(bytes) / 1000.0;
}

// Waits in the event loop until done() or the time limit.
bool waitFor(const std::function<bool()> &done, int limitMs)
{
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > limitMs)
            return false;
        QEventLoop loop;
        QTimer::singleShot(2, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return true;
}

// A timer of the audio thread's main loop, due every PeriodUs: how late it
// fires each time.
class LoopProbe
{
public:
    static constexpr qint64 PeriodUs = 5000;

    explicit LoopProbe(std::shared_ptr<PulseOutput> output)
        : m_output(std::move(output))
    {
        m_output->runOnAudioThread([this] {
            m_timer = std::make_unique<AudioTimer>(m_output->api(), [this] { fired(); });
            m_due = pa_rtclock_now() + PeriodUs;
            m_timer->start(PeriodUs);
        });
    }
    ~LoopProbe()
    {
        std::atomic<bool> gone {false};
        m_output->runOnAudioThread([this, &gone] {
            m_timer.reset();
            gone = true;
        });
        while (!gone)
            QThread::msleep(1);
    }
    std::vector<double> lateMs()
    {
        const std::lock_guard<std::mutex> hold(m_lock);
        return m_lateMs;
    }

private:
    void fired()
    {
        const pa_usec_t now = pa_rtclock_now();
        {
            const std::lock_guard<std::mutex> hold(m_lock);
            m_lateMs.push_back(double(qint64(now) - qint64(m_due)) / 1000.0);
        }
        m_due = now + PeriodUs;
        m_timer->start(PeriodUs);
    }

    std::shared_ptr<PulseOutput> m_output;
    std::unique_ptr<AudioTimer> m_timer; // audio thread only
    pa_usec_t m_due = 0;
    std::mutex m_lock;
    std::vector<double> m_lateMs;
};

// Two voices speak long texts at once, the second starting three while the
// first plays: how late the audio loop's timer fired meanwhile.
std::vector<double> loopLateness()
{
    const QString text = QStringLiteral(
        "Bee, 4, and after. Oh, 62, Oh, 6 ,2. Eye, 25, Eye, 2 ,5. En, 38, En, 3 ,8. Gee, 51, Gee, 5 ,1. "
        "Bee, 12, Bee, 1 ,2. Oh, 75, Oh, 7 ,5. Eye, 16, Eye, 1 ,6. En, 44, En, 4 ,4. Gee, 60, Gee, 6 ,0.");
    std::unique_ptr<LinkedEspeakVoice> playing = LinkedEspeakVoice::open();
    std::unique_ptr<LinkedEspeakVoice> starting = LinkedEspeakVoice::open();
    if (!playing || !starting)
        return {};
    int ended = 0;
    QObject::connect(playing.get(), &ProgramVoice::endStream, [&](int) { ++ended; });
    QObject::connect(starting.get(), &ProgramVoice::endStream, [&](int) { ++ended; });
    QObject::connect(playing.get(), &ProgramVoice::speakFailed, [&](int, int, const QString &) { ++ended; });
    QObject::connect(starting.get(), &ProgramVoice::speakFailed, [&](int, int, const QString &) { ++ended; });
    std::vector<double> late;
    {
        LoopProbe probe(PulseOutput::shared());
        playing->speakAsync(text);
        waitFor([] { return false; }, 300);
        for (int i = 0; i < 3; ++i)
            starting->speakAsync(text);
        waitFor([&] { return ended >= 4; }, 120000);
        late = probe.lateMs();
    }
    return late;
}

} // namespace

int main(int argc, char **argv)
{
    if (!Bench::onOwnSoundServer("scripts/bench-speech-gap"))
        return 2;
    QCoreApplication app(argc, argv);
    int runs = 8;
    int queued = 1000;
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "--runs") == 0)
            runs = std::max(1, std::atoi(argv[i + 1]));
        if (std::strcmp(argv[i], "--queue") == 0)
            queued = std::max(1, std::atoi(argv[i + 1]));
    }

    std::unique_ptr<LinkedEspeakVoice> voice = LinkedEspeakVoice::open();
    if (!voice) {
        std::fprintf(stderr, "%s\n", qPrintable(Err::Description()));
        return 1;
    }
    const QString second = SecondSaying::of(Phrase);
    QByteArray samples;
    if (!voice->synthesise(Phrase, &samples))
        return 1;
    const double phraseMs = audioMs(samples.size());
    QByteArray secondSamples;
    if (!voice->synthesise(second, &secondSamples))
        return 1;
    const double secondMs = audioMs(secondSamples.size());

    // paplay of the same audio, each run a stream of its own: first with
    // nothing else on the sink, then beside the voice's open sink (a stream
    // with a short latency shortens the sink's for every stream).
    QTemporaryDir dir;
    const QString wav = dir.filePath(QStringLiteral("phrase.wav"));
    const QString paplay = QStandardPaths::findExecutable(QStringLiteral("paplay"));
    const bool canPlay = !paplay.isEmpty() && writeWav(wav, samples, LinkedEspeakVoice::sampleRate());
    auto timePaplay = [&] {
        std::vector<double> delays;
        for (int run = 0; canPlay && run < runs; ++run) {
            QElapsedTimer clock;
            clock.start();
            QProcess::execute(paplay, {wav});
            delays.push_back(double(clock.nsecsElapsed()) / 1e6 - phraseMs);
        }
        return delays;
    };
    voice.reset();
    waitFor([] { return false; }, 1000);
    const std::vector<double> paplayAlone = timePaplay();
    voice = LinkedEspeakVoice::open();
    waitFor([] { return false; }, 1000);
    const std::vector<double> paplayDelay = timePaplay();

    QElapsedTimer clock;
    clock.start();
    std::atomic<qint64> handedNs {-1};
    voice->setAudioHandedHook([&](int) { handedNs = clock.nsecsElapsed(); });
    // How late each end event is after the text's last sample was heard, by
    // the stream's played position (the server's clock).
    std::vector<double> lateMs;
    std::mutex lateLock;
    voice->setAudioEndedHook([&](int, qint64 lateUs) {
        const std::lock_guard<std::mutex> hold(lateLock);
        lateMs.push_back(double(lateUs) / 1000.0);
    });
    qint64 endNs = -1;
    int ended = 0;
    int failed = 0;
    QObject::connect(voice.get(), &ProgramVoice::endStream, [&](int) {
        endNs = clock.nsecsElapsed();
        ++ended;
    });
    QObject::connect(voice.get(), &ProgramVoice::speakFailed, [&](int, int number, const QString &description) {
        ++failed;
        std::fprintf(stderr, "playback failed: %d %s\n", number, qPrintable(description));
    });

    // Calls one after another: the first saying, then at its end the second,
    // as the main window does; a pause between calls.
    std::vector<double> firstDelay, laterDelay, gap;
    for (int run = 0; run < runs; ++run) {
        handedNs = -1;
        const int before = ended;
        voice->speakAsync(Phrase);
        if (!waitFor([&] { return ended > before; }, 20000))
            return 1;
        const double firstEnd = double(endNs - handedNs) / 1e6 - phraseMs;
        handedNs = -1;
        const qint64 firstEndNs = endNs;
        voice->speakAsync(second);
        if (!waitFor([&] { return ended > before + 1; }, 20000))
            return 1;
        (run == 0 ? firstDelay : laterDelay).push_back(firstEnd);
        laterDelay.push_back(double(endNs - handedNs) / 1e6 - secondMs);
        gap.push_back(double(handedNs - firstEndNs) / 1e6);
        waitFor([] { return false; }, 500);
    }

    std::printf("  audio of \"%s\" %.0f ms, of \"%s\" %.0f ms; %d calls\n", qPrintable(Phrase), phraseMs,
                qPrintable(second), secondMs, runs);
    if (canPlay) {
        std::printf("  paplay exits after the audio's length, alone      + %s\n",
                    Bench::spreadAndMax(paplayAlone, 0, "ms").c_str());
        std::printf("  paplay exits after the audio's length, beside us  + %s\n",
                    Bench::spreadAndMax(paplayDelay, 0, "ms").c_str());
    }
    std::printf("  endStream of the output's first text      + %6.0f ms (one a run)\n",
                Bench::statsOf(firstDelay).median);
    std::printf("  endStream of the texts after it           + %s\n", Bench::spreadAndMax(laterDelay, 0, "ms").c_str());
    {
        const std::lock_guard<std::mutex> hold(lateLock);
        std::printf("  end event after the last sample was heard, by the server's clock %s (goal <= 10)\n",
                    Bench::spreadAndMax(lateMs, 1, "ms").c_str());
    }
    std::printf("  gap, endStream to the second saying's samples %s\n", Bench::spreadAndMax(gap, 1, "ms").c_str());
    if (failed)
        std::printf("  %d texts failed\n", failed);

    const std::vector<double> late = loopLateness();
    std::printf(
        "  audio loop's timer late, two voices speaking long texts: %s, p99 %.2f ms (%zu ticks; goal max < 60)\n",
        Bench::spreadAndMax(late, 2, "ms").c_str(), Bench::statsOf(late).p99, late.size());

    // What a queue of calls holds.
    const size_t heapBefore = mallinfo2().uordblks;
    for (int i = 0; i < queued; ++i)
        voice->speakAsync(QStringLiteral("Oh, %1").arg(61 + i % 15));
    const size_t heapAfter = mallinfo2().uordblks;
    std::printf("  heap held by %d queued calls                %8.1f KB (%.0f bytes a call; audio of one: %.1f KB)\n",
                queued, (double(heapAfter) - double(heapBefore)) / 1024,
                (double(heapAfter) - double(heapBefore)) / queued, samples.size() / 1024.0);
    return 0;
}
