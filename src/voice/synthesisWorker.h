// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "espeakModuleVoice_p.h"

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

// A voice's own synthesis thread: texts are synthesised here, one at a
// time in the order handed over, so that the audio thread is handed only
// samples and never waits for the engine. Owned by the voice's queue and
// torn down with it: the destructor waits for the text in hand and drops
// the texts still waiting.
class SynthesisWorker
{
public:
    // Called on the worker's thread with each text synthesised (its samples,
    // or the reason it could not be, set), under the worker's lock: a text
    // cancelled before is never delivered, one cancelled after is delivered
    // before the cancel returns.
    using Deliver = std::function<void(SpeechJob job)>;

    explicit SynthesisWorker(Deliver deliver);
    ~SynthesisWorker();
    SynthesisWorker(const SynthesisWorker &) = delete;
    SynthesisWorker &operator=(const SynthesisWorker &) = delete;

    void submit(SpeechJob job);
    // The text is not delivered, unless it already has been.
    void cancel(quint64 ticket);

private:
    void run();

    Deliver m_deliver;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<SpeechJob> m_waiting;
    quint64 m_inHand = 0; // the ticket being synthesised, 0 for none
    bool m_inHandCancelled = false;
    bool m_stopping = false;
    std::thread m_thread; // last: started once the rest is set up
};
