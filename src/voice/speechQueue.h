// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "espeakModuleVoice_p.h"
#include "moduleVoice.h"
#include "pulseOutput.h"
#include "synthesisWorker.h"

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <deque>
#include <functional>
#include <memory>
#include <vector>

// A voice's queue of texts, on the GUI thread. The texts are handed on one
// at a time, each when the one before it has ended, and a queued text holds
// its words, not its audio: the voice's synthesis worker makes its samples
// and hands them to the audio thread. Nothing here waits for either thread:
// the audio thread's answers come as calls on this thread, and a guard ends
// a text that gets none in time.
class SpeechQueue : public QObject, private PulseListener
{
public:
    using Ended = std::function<void(int streamNumber)>;
    using Failed = std::function<void(int streamNumber, int errorNumber, const QString &description)>;

    SpeechQueue(std::shared_ptr<PulseOutput> output, Ended ended, Failed failed);
    ~SpeechQueue() override;

    // false with the failure told while no output can be reached.
    bool speakAsync(SpeechJob job, VoiceFailure *failure);
    bool speakSync(SpeechJob job, VoiceFailure *failure);
    int queuedTexts() const;

private:
    struct Handed
    {
        quint64 ticket = 0;
        int streamNumber = 0;
        qint64 deadlineMs = 0;
    };
    struct SyncWait;

    void textStarted(quint64 ticket, qint64 durationUs) override;
    void textFinished(quint64 ticket, int errorNumber, const QString &description) override;
    void outputChanged(bool reachable, int errorNumber, const QString &description) override;

    bool refuseWhileDown(VoiceFailure *failure);
    void schedulePump();
    void pump();
    void guard();
    void assertThread() const;
    // Hands the text to the worker, and from there to the output.
    void hand(SpeechJob job);
    // Neither synthesised further nor played.
    void cancel(quint64 ticket);

    std::shared_ptr<PulseOutput> m_output;
    int m_voice;
    Ended m_ended;
    Failed m_failed;
    std::deque<SpeechJob> m_waiting;
    Handed m_current;
    quint64 m_lastTicket = 0;
    int m_lastStream = 0;
    bool m_pumpScheduled = false;
    // Set by the guard when the audio thread did not answer; cleared by any
    // answer that shows the output at work.
    bool m_unanswered = false;
    QElapsedTimer m_clock;
    QTimer m_guard;
    std::vector<SyncWait *> m_syncWaits;
    // Last: torn down first, before the voice leaves the output.
    std::unique_ptr<SynthesisWorker> m_synthesis;
};
