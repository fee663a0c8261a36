// SPDX-License-Identifier: GPL-3.0-or-later
// The end of the sound output while its audio thread is busy: past the
// teardown's bound the output is left to the process, and nothing the audio
// thread still uses is freed. Built with the address and undefined-behaviour
// sanitizers too (scripts/test runs that build), where a use after free or a
// leak of what was handed to the audio thread fails it.
#include "voice/espeakEngine.h"
#include "voice/pulseOutput.h"

#include <QElapsedTimer>
#include <QtTest>

#include <atomic>
#include <chrono>
#include <memory>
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

// Holds the audio thread inside a stream's write for holdMs, the first time
// a text's samples are handed over.
struct BusyHold
{
    explicit BusyHold(int holdMs)
        : ms(holdMs)
    { }
    int ms;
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
    EspeakEngine::instance().synthesise({}, job.wordsPerMinute, job.text, &job.samples, &failure);
    job.audioHandedHook = [hold](int) {
        if (hold->entered.exchange(true))
            return;
        std::this_thread::sleep_for(std::chrono::milliseconds(hold->ms));
        hold->left = true;
    };
    return job;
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
        QVERIFY2(EspeakEngine::instance().running(), qPrintable(EspeakEngine::instance().failure()));
    }

    void theOutputEndsSafelyWhileTheAudioThreadIsBusy_data()
    {
        QTest::addColumn<int>("holdMs");
        QTest::addColumn<bool>("pastTheBound");
        // Far inside and far beyond the teardown's bound of a second, so that
        // a busy machine, which makes both take longer, never moves one
        // across it.
        QTest::newRow("busy within the bound") << 100 << false;
        QTest::newRow("busy past the bound") << 4000 << true;
    }

    void theOutputEndsSafelyWhileTheAudioThreadIsBusy()
    {
        QFETCH(int, holdMs);
        QFETCH(bool, pastTheBound);
        auto hold = std::make_shared<BusyHold>(holdMs);
        Listener listener;
        std::shared_ptr<PulseOutput> output = PulseOutput::shared();
        QVERIFY(output);
        const int voice = output->addVoice(&listener);
        QVERIFY(output->play(voice, heldJob(1, hold)));
        QTRY_VERIFY_WITH_TIMEOUT(hold->entered, 10000);
        // Commands that reach the audio thread only after it is free, or never.
        for (quint64 ticket = 2; ticket < 40; ++ticket)
            QVERIFY(output->play(voice, heldJob(ticket, hold)));
        output->cancel(voice, 3);
        output->removeVoice(voice);

        QElapsedTimer clock;
        clock.start();
        output.reset();
        const qint64 endedMs = clock.elapsed();
        // The end waits for the teardown within its bound, and no longer:
        // never for a hold past it.
        QCOMPARE(hold->left.load(), !pastTheBound);
        if (pastTheBound)
            QVERIFY2(endedMs < holdMs, qPrintable(QString::number(endedMs)));

        // The audio thread, free again, goes on with what it has; the voice,
        // removed, hears nothing of it, until well after: a whole text
        // played to its end by a new output, while the old one is left
        // behind.
        QTRY_VERIFY_WITH_TIMEOUT(hold->left, 10000);
        const int heard = listener.started + listener.finished;
        auto fresh = std::make_shared<BusyHold>(0);
        std::shared_ptr<PulseOutput> next = PulseOutput::shared();
        QVERIFY(next);
        Listener nextListener;
        const int nextVoice = next->addVoice(&nextListener);
        QVERIFY(next->play(nextVoice, heldJob(1, fresh)));
        QTRY_COMPARE_WITH_TIMEOUT(nextListener.finished, 1, 10000);
        QCOMPARE(nextListener.lastError, 0);
        next->removeVoice(nextVoice);
        QCoreApplication::sendPostedEvents();
        QCOMPARE(listener.started + listener.finished, heard);
    }
};

QTEST_GUILESS_MAIN(TestPulseTeardown)
#include "tst_pulseteardown.moc"
