// SPDX-License-Identifier: GPL-3.0-or-later
#include "speechQueue.h"

#include <QEventLoop>
#include <QPointer>
#include <QThread>

#include <algorithm>

namespace {
// Queues a voice's texts on its own thread and hands them through the synthesis worker to the
// PulseOutput, whose answers come back as textStarted() and textFinished(). Asynchronous texts
// wait in m_waiting and pump() hands over one at a time; speakSync() passes that queue by and
// waits in a nested event loop. Both draw tickets from one counter, by which answers are matched.
// The m_guard timer ends texts whose deadline passes, and m_unanswered then refuses new ones until
// the output answers again.
const QString UnansweredDescription = QStringLiteral("Audio output stalled: the sound server does not answer");
}

// Lives on the stack of speakSync(), with a pointer in m_syncWaits while its loop runs. There can
// be several, as the nested loop may run code that calls speakSync() again.
struct SpeechQueue::SyncWait
{
    quint64 ticket = 0;
    qint64 deadlineMs = 0;
    QEventLoop loop;
    bool answered = false;
    int errorNumber = 0;
    QString description;
};

SpeechQueue::SpeechQueue(std::shared_ptr<PulseOutput> output, Ended ended, Failed failed)
    : m_output(std::move(output))
    , m_ended(std::move(ended))
    , m_failed(std::move(failed))
{
    m_voice = m_output->addVoice(this);
    m_synthesis = std::make_unique<SynthesisWorker>([output = m_output, voice = m_voice](SpeechJob job) {
        // Refused only while the audio thread is stalled: the guard ends it.
        output->play(voice, std::move(job));
    });
    m_clock.start();
    m_guard.setInterval(VoiceTiming::GuardIntervalMs);
    connect(&m_guard, &QTimer::timeout, this, &SpeechQueue::guard);
}

SpeechQueue::~SpeechQueue()
{
    assertThread();
    // Each waiting speakSync() then returns with a failure; it sees through its QPointer that the
    // queue is gone and touches no member.
    for (SyncWait *wait : m_syncWaits)
        wait->loop.quit();
    // The worker hands nothing more on once it has gone.
    m_synthesis.reset();
    // Whatever the stream still has of this voice plays out into nothing.
    m_output->removeVoice(m_voice);
}

void SpeechQueue::assertThread() const
{
    Q_ASSERT(QThread::currentThread() == thread());
}

bool SpeechQueue::refuseWhileDown(VoiceFailure *failure)
{
    if (m_unanswered) {
        *failure = {VoiceError::PlaybackFailed, UnansweredDescription};
        return true;
    }
    if (!m_output->reachable()) {
        *failure = {m_output->downError(), m_output->downDescription()};
        return true;
    }
    return false;
}

void SpeechQueue::hand(SpeechJob job)
{
    m_synthesis->submit(std::move(job));
}

void SpeechQueue::cancel(quint64 ticket)
{
    // The worker first: a text it has delivered is then already with the
    // output, ahead of the output's cancel.
    m_synthesis->cancel(ticket);
    m_output->cancel(m_voice, ticket);
}

bool SpeechQueue::speakAsync(SpeechJob job, VoiceFailure *failure)
{
    assertThread();
    if (refuseWhileDown(failure))
        return false;
    job.streamNumber = ++m_lastStream;
    m_waiting.push_back(std::move(job));
    // Never from within this call: a handler of endStream() may be queueing.
    schedulePump();
    return true;
}

int SpeechQueue::queuedTexts() const
{
    return int(m_waiting.size()) + (m_current.ticket ? 1 : 0);
}

void SpeechQueue::schedulePump()
{
    if (m_pumpScheduled)
        return;
    m_pumpScheduled = true;
    QMetaObject::invokeMethod(this, &SpeechQueue::pump, Qt::QueuedConnection);
}

void SpeechQueue::pump()
{
    // Cleared first, so that a handler queueing a text during this run can schedule another.
    m_pumpScheduled = false;
    // The handlers called below may delete the queue, so the loop tests this pointer before it
    // touches a member again.
    const QPointer<SpeechQueue> alive(this);
    while (alive && !m_current.ticket && !m_waiting.empty()) {
        SpeechJob job = std::move(m_waiting.front());
        m_waiting.pop_front();
        job.ticket = ++m_lastTicket;
        const int stream = job.streamNumber;
        if (m_unanswered || !m_output->reachable()) {
            // Known not to play: ended at once, not heaped up.
            m_failed(stream, m_unanswered ? VoiceError::PlaybackFailed : m_output->downError(),
                     m_unanswered ? UnansweredDescription : m_output->downDescription());
            continue;
        }
        // Set before the text is handed over. This first deadline covers synthesis and the wait
        // for the server; textStarted() replaces it with one that allows for the text's length.
        m_current = Handed {job.ticket, stream, m_clock.elapsed() + VoiceTiming::StartGuardMs};
        hand(std::move(job));
        m_guard.start();
    }
}

void SpeechQueue::textStarted(quint64 ticket, qint64 durationUs)
{
    m_unanswered = false;
    // Counted from the arrival of the news: a text of 2,500,000 µs gets 2500 ms plus EndGuardMs.
    const qint64 deadline = m_clock.elapsed() + durationUs / 1000 + VoiceTiming::EndGuardMs;
    if (ticket == m_current.ticket)
        m_current.deadlineMs = deadline;
    for (SyncWait *wait : m_syncWaits) {
        if (wait->ticket == ticket)
            wait->deadlineMs = deadline;
    }
}

void SpeechQueue::textFinished(quint64 ticket, int errorNumber, const QString &description)
{
    if (!errorNumber)
        m_unanswered = false;
    for (SyncWait *wait : m_syncWaits) {
        if (wait->ticket == ticket) {
            wait->answered = true;
            wait->errorNumber = errorNumber;
            wait->description = description;
            wait->loop.quit();
            return;
        }
    }
    // News of a text cancelled or given up by guard() matches nothing here and is dropped.
    if (!ticket || ticket != m_current.ticket)
        return;
    const int stream = m_current.streamNumber;
    // Cleared before the handler runs, so queuedTexts() no longer counts this text when the
    // handler asks.
    m_current = Handed();
    const QPointer<SpeechQueue> alive(this);
    if (errorNumber)
        m_failed(stream, errorNumber, description);
    else
        m_ended(stream);
    if (alive)
        pump();
}

void SpeechQueue::outputChanged(bool reachable, int, const QString &)
{
    if (reachable)
        m_unanswered = false;
}

void SpeechQueue::guard()
{
    const qint64 now = m_clock.elapsed();
    for (SyncWait *wait : m_syncWaits) {
        // The wait stays unanswered, which speakSync() turns into a failure.
        if (now > wait->deadlineMs)
            wait->loop.quit();
    }
    if (m_current.ticket && now > m_current.deadlineMs) {
        // The audio thread has not answered for this text: it is ended here,
        // and the later texts are refused until the output answers again.
        const Handed late = m_current;
        // State first, handler last: a text the handler tries to queue is refused at once, and
        // pump() then fails those already waiting with the same reason, unless an answer has
        // cleared m_unanswered meanwhile.
        m_current = Handed();
        m_unanswered = true;
        cancel(late.ticket);
        const QPointer<SpeechQueue> alive(this);
        m_failed(late.streamNumber, VoiceError::PlaybackFailed, UnansweredDescription);
        if (!alive)
            return;
        pump();
    }
    // Without a text in hand or a synchronous wait there is no deadline left to watch; handing
    // over the next text starts the timer again.
    if (!m_current.ticket && m_syncWaits.empty())
        m_guard.stop();
}

bool SpeechQueue::speakSync(SpeechJob job, VoiceFailure *failure)
{
    assertThread();
    if (refuseWhileDown(failure))
        return false;
    SyncWait wait;
    wait.ticket = ++m_lastTicket;
    wait.deadlineMs = m_clock.elapsed() + VoiceTiming::StartGuardMs;
    job.ticket = wait.ticket;
    job.streamNumber = UnnumberedStream;
    hand(std::move(job));

    const QPointer<SpeechQueue> alive(this);
    m_syncWaits.push_back(&wait);
    m_guard.start();
    // Other events still run here, among them the output's answers and the guard's timer, without
    // which the wait could not end. The loop ends on an answer, on a missed deadline or when the
    // queue is destroyed.
    wait.loop.exec(QEventLoop::ExcludeUserInputEvents);
    if (alive)
        m_syncWaits.erase(std::find(m_syncWaits.begin(), m_syncWaits.end(), &wait));

    if (!wait.answered) {
        // The text is withdrawn, so that it is not played on after the caller has been told of the
        // failure.
        if (alive)
            cancel(wait.ticket);
        *failure = {VoiceError::PlaybackFailed,
                    alive ? UnansweredDescription : QStringLiteral("Audio output did not finish playing")};
        return false;
    }
    if (wait.errorNumber) {
        *failure = {wait.errorNumber, wait.description};
        return false;
    }
    return true;
}
