// SPDX-License-Identifier: GPL-3.0-or-later
// The end of the sound output while its audio thread is busy: past the
// teardown's bound the output is left to the process, and nothing the audio
// thread still uses is freed. Built with the address and undefined-behaviour
// sanitizers too (scripts/test runs that build), where a use after free or a
// leak of what was handed to the audio thread fails it.
#include "failureWatchdog.h"
#include "voice/espeakSynthesiser.h"
#include "voice/pulseOutput.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QtTest>

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

namespace {

// Hears what the audio thread reports for a voice.
class Listener : public PulseListener
{
public:
    void textStarted(quint64, qint64) override { ++started; }
    void textFinished(quint64, int errorNumber, const QString &) override
    {
        ++finished;
        lastError = errorNumber;
    }
    void outputChanged(bool, int, const QString &) override { }

    int started = 0;
    int finished = 0;
    int lastError = -1;
};

// Holds the audio thread inside a stream's write, the first time a text's
// samples are handed over, until the test lets it go.
struct BusyHold
{
    void release()
    {
        {
            std::lock_guard<std::mutex> lock(mutex);
            open = true;
        }
        opened.notify_all();
    }

    std::mutex mutex;
    std::condition_variable opened;
    bool open = false;
    std::atomic<bool> entered {false};
    std::atomic<bool> left {false};
};

SpeechJob heldJob(quint64 ticket, const std::shared_ptr<BusyHold> &hold)
{
    SpeechJob job;
    job.ticket = ticket;
    job.streamNumber = int(ticket);
    job.text = QStringLiteral("Oh, 62");
    job.wordsPerMinute = 175;
    QString failure;
    EspeakSynthesiser::instance().synthesise({}, job.wordsPerMinute, job.text, &job.samples, &failure);
    job.audioHandedHook = [hold](int) {
        if (hold->entered.exchange(true))
            return;
        std::unique_lock<std::mutex> lock(hold->mutex);
        hold->opened.wait(lock, [&] { return hold->open; });
        hold->left = true;
    };
    return job;
}

// The process's audio threads: libpulse names each loop's thread as the
// output names it.
int audioThreads()
{
    int count = 0;
    const QDir tasks(QStringLiteral("/proc/self/task"));
    for (const QString &task : tasks.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        QFile name(tasks.filePath(task + QStringLiteral("/comm")));
        if (name.open(QIODevice::ReadOnly) && name.readAll().trimmed() == "kalvex-audio")
            ++count;
    }
    return count;
}

} // namespace

class TestPulseTeardown : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        if (qEnvironmentVariableIsEmpty("PULSE_SERVER")) {
            if (qgetenv("CI") == "true")
                QFAIL("no sound server of the test's own (run it under scripts/start-null-sink --run)");
            QSKIP("no sound server of the test's own (run it under scripts/start-null-sink --run)");
        }
        QVERIFY2(EspeakSynthesiser::instance().running(), qPrintable(EspeakSynthesiser::instance().failure()));
    }

    void theOutputEndsSafelyWhileTheAudioThreadIsBusy_data()
    {
        QTest::addColumn<bool>("pastTheBound");
        // The held thread let go before the end, and held until well after it.
        QTest::newRow("busy within the bound") << false;
        QTest::newRow("busy past the bound") << true;
    }

    void theOutputEndsSafelyWhileTheAudioThreadIsBusy()
    {
        QFETCH(bool, pastTheBound);
        auto hold = std::make_shared<BusyHold>();
        // Lets the hold go should the end wait for it.
        FailureWatchdog watchdog([hold] { hold->release(); });
        const auto letGo = qScopeGuard([&] { hold->release(); });
        Listener listener;
        // Those of outputs left to the process before go on.
        const int before = audioThreads();
        std::shared_ptr<PulseOutput> output = PulseOutput::shared();
        QVERIFY(output);
        // The thread names itself as it starts.
        QTRY_COMPARE_WITH_TIMEOUT(audioThreads(), before + 1, 60000);
        const int voice = output->addVoice(&listener);
        QVERIFY(output->play(voice, heldJob(1, hold)));
        QTRY_VERIFY_WITH_TIMEOUT(hold->entered, 60000);
        // Commands that reach the audio thread only after it is free, or never.
        for (quint64 ticket = 2; ticket < 40; ++ticket)
            QVERIFY(output->play(voice, heldJob(ticket, hold)));
        output->cancel(voice, 3);
        output->removeVoice(voice);

        if (!pastTheBound)
            hold->release();
        output.reset();
        if (pastTheBound) {
            // The end came while the audio thread was still held: the output
            // was left to the process, its thread with it.
            QVERIFY2(!hold->left, "the end waited for an audio thread held past its bound");
            QVERIFY2(watchdog.finish(), "the end waited for an audio thread held past its bound");
            QCOMPARE(audioThreads(), before + 1);
            hold->release();
        } else {
            // The end waited for the free thread to tear down: its loop is stopped.
            QVERIFY(hold->left);
            QVERIFY2(audioThreads() == before, "the end left a free audio thread behind");
        }

        // The audio thread, free again, goes on with what it has; the voice,
        // removed, hears nothing of it, until well after: a whole text
        // played to its end by a new output, while the old one is left
        // behind.
        QTRY_VERIFY_WITH_TIMEOUT(hold->left, 60000);
        const int heard = listener.started + listener.finished;
        auto fresh = std::make_shared<BusyHold>();
        fresh->release();
        std::shared_ptr<PulseOutput> next = PulseOutput::shared();
        QVERIFY(next);
        Listener nextListener;
        const int nextVoice = next->addVoice(&nextListener);
        QVERIFY(next->play(nextVoice, heldJob(1, fresh)));
        QTRY_COMPARE_WITH_TIMEOUT(nextListener.finished, 1, 60000);
        QCOMPARE(nextListener.lastError, 0);
        next->removeVoice(nextVoice);
        QCoreApplication::sendPostedEvents();
        QCOMPARE(listener.started + listener.finished, heard);
    }
};

QTEST_GUILESS_MAIN(TestPulseTeardown)
#include "tst_pulseteardown.moc"
