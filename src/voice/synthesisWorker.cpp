// SPDX-License-Identifier: GPL-3.0-or-later
#include "synthesisWorker.h"

#include "espeakSynthesiser.h"

#include <pthread.h>

#include <algorithm>

// Synthesises submitted texts in order on a thread of its own. The queue and the mark for the text
// in hand are shared under m_mutex, which run() gives up only while it waits or synthesises, so
// submit() and cancel() are not held up by the engine. A waiting text is cancelled by removal, the
// one in hand by a flag that discards its result.
SynthesisWorker::SynthesisWorker(Deliver deliver)
    : m_deliver(std::move(deliver))
    , m_thread([this] { run(); })
{ }

SynthesisWorker::~SynthesisWorker()
{
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        // Set under the lock, so the worker cannot miss it between testing its condition and going
        // to sleep.
        m_stopping = true;
    }
    m_wake.notify_one();
    m_thread.join();
}

void SynthesisWorker::submit(SpeechJob job)
{
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_waiting.push_back(std::move(job));
    }
    m_wake.notify_one();
}

void SynthesisWorker::cancel(quint64 ticket)
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    if (m_inHand == ticket) {
        m_inHandCancelled = true;
        return;
    }
    m_waiting.erase(std::remove_if(m_waiting.begin(), m_waiting.end(),
                                   [ticket](const SpeechJob &job) { return job.ticket == ticket; }),
                    m_waiting.end());
}

void SynthesisWorker::run()
{
    pthread_setname_np(pthread_self(), "kalvex-synth");
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [this] { return m_stopping || !m_waiting.empty(); });
        if (m_stopping)
            return;
        SpeechJob job = std::move(m_waiting.front());
        m_waiting.pop_front();
        // Marked in the same hold of the lock that took it off the queue, so cancel() finds the
        // ticket in one place or the other.
        m_inHand = job.ticket;
        m_inHandCancelled = false;
        lock.unlock();
        QString failure;
        if (!EspeakSynthesiser::instance().synthesise(job.voiceIdentifier, job.wordsPerMinute, job.text, &job.samples,
                                                      &failure))
            job.synthesisFailure = QStringLiteral("Text could not be synthesised: ") + failure;
        lock.lock();
        m_inHand = 0;
        if (m_stopping)
            return;
        if (!m_inHandCancelled)
            m_deliver(std::move(job));
    }
}
