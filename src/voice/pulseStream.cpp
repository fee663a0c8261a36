// SPDX-License-Identifier: GPL-3.0-or-later
#include "pulseStream.h"

#include "audioTimer.h"
#include "espeakSynthesiser.h"
#include "pulseOutput.h"

#include <pulse/context.h>
#include <pulse/rtclock.h>
#include <pulse/stream.h>
#include <pulse/timeval.h>

#include <algorithm>

// Plays queued texts one by one through a single PulseAudio stream. next() takes a text only when
// none is in hand, the link is up and the stream is ready; enqueue(), linkReady(), the stream's
// ready state and finish() lead back to it. write() feeds the samples and records the byte where
// the text ends, timing answers are compared with that byte until the text has been heard, and
// finish() reports it. The m_check timer is shared by stream set-up, playback and the final wait,
// so check() tells from the state what its expiry means.
PulseStream::PulseStream(PulseOutput &output, int voice)
    : m_output(output)
    , m_voice(voice)
{
    m_output.assertAudioThread();
    m_spec.format = PA_SAMPLE_S16NE;
    m_spec.channels = 1;
    // The rate has to be the synthesiser's own: besides the pitch, each conversion between bytes
    // and time here rests on m_spec.
    m_spec.rate = uint32_t(EspeakSynthesiser::instance().sampleRate());
    m_check = std::make_unique<AudioTimer>(output.api(), [this] { check(); });
    m_connectWait = std::make_unique<AudioTimer>(output.api(), [this] {
        if (m_output.link() != PulseOutput::Link::Ready)
            failWaiting(VoiceError::NoOutputDevice, QStringLiteral("No sound server can be reached"));
    });
}

PulseStream::~PulseStream()
{
    m_output.assertAudioThread();
    drop();
}

void PulseStream::enqueue(SpeechJob job)
{
    m_output.assertAudioThread();
    m_waiting.push_back(std::move(job));
    next();
}

void PulseStream::cancel(quint64 ticket)
{
    m_output.assertAudioThread();
    // The stream stays open and m_written keeps counting the bytes already sent, so the end
    // position of the next text remains right. A ticket found neither here nor in the queue
    // changes nothing.
    if (m_current && m_current->job.ticket == ticket) {
        // What the server already has of it plays out; nothing more is written.
        m_current.reset();
        m_check->stop();
        next();
        return;
    }
    m_waiting.erase(std::remove_if(m_waiting.begin(), m_waiting.end(),
                                   [ticket](const SpeechJob &job) { return job.ticket == ticket; }),
                    m_waiting.end());
}

void PulseStream::linkReady()
{
    next();
}

void PulseStream::linkLost(bool wasReady)
{
    m_output.assertAudioThread();
    drop();
    m_connectWait->stop();
    // Ended by hand instead of through finish(), which would go on to next() while the waiting
    // texts are about to be failed below.
    if (m_current) {
        const bool stall = m_output.linkError() == VoiceError::PlaybackFailed;
        const quint64 ticket = m_current->job.ticket;
        m_current.reset();
        m_check->stop();
        m_output.reportFinished(m_voice, ticket, VoiceError::PlaybackFailed,
                                stall || !wasReady ? m_output.linkDescription()
                                                   : QStringLiteral("Audio output failed: the sound server went away "
                                                                    "while playing"));
    }
    failWaiting(m_output.linkError(), m_output.linkDescription());
}

void PulseStream::next()
{
    while (!m_current && !m_waiting.empty()) {
        switch (m_output.link()) {
        case PulseOutput::Link::Down:
            failWaiting(m_output.linkError(), m_output.linkDescription());
            return;
        case PulseOutput::Link::Connecting:
            // Started only once, so that further texts queued during the wait do not push the
            // limit back.
            if (!m_connectWait->isActive())
                m_connectWait->start(VoiceTiming::ConnectWaitUs);
            return;
        case PulseOutput::Link::Ready:
            break;
        }
        m_connectWait->stop();
        if (!m_stream && !open())
            return;
        // A stream still being set up keeps its texts in m_waiting, so a failure before it is
        // ready reaches them through failWaiting().
        if (!m_ready)
            return; // the stream's state change goes on from here
        SpeechJob job = std::move(m_waiting.front());
        m_waiting.pop_front();
        if (!job.synthesisFailure.isEmpty()) {
            m_output.reportFinished(m_voice, job.ticket, VoiceError::SynthesisFailed, job.synthesisFailure);
            continue;
        }
        // The samples are taken out before the job is moved from; afterwards job.samples could not
        // be relied on.
        QByteArray samples = std::move(job.samples);
        m_current = Current {std::move(job), std::move(samples)};
        // write() ignores a request that comes while no text is in hand, and the server may not
        // repeat it, so the room it has is looked up here.
        write(pa_stream_writable_size(m_stream));
    }
}

bool PulseStream::open()
{
    m_stream = pa_stream_new(m_output.context(), "Kalvex voice", &m_spec, nullptr);
    if (!m_stream) {
        failWaiting(VoiceError::OutputOpenFailed,
                    QStringLiteral("Audio output could not be opened: ") + PulseOutput::reason(m_output.context()));
        return false;
    }
    pa_stream_set_state_callback(m_stream, &PulseStream::streamState, this);
    pa_stream_set_write_callback(m_stream, &PulseStream::writeRequest, this);
    pa_buffer_attr attr;
    attr.maxlength = uint32_t(-1);
    // Only the target length is chosen; the fields set to uint32_t(-1) leave the value to the
    // server. With PA_STREAM_ADJUST_LATENCY the target covers the sink's latency as well as the
    // stream's buffer.
    attr.tlength = uint32_t(pa_usec_to_bytes(VoiceTiming::TargetLatencyUs, &m_spec));
    attr.prebuf = uint32_t(-1);
    attr.minreq = uint32_t(-1);
    attr.fragsize = uint32_t(-1);
    const auto flags = pa_stream_flags_t(PA_STREAM_INTERPOLATE_TIMING | PA_STREAM_ADJUST_LATENCY);
    // No sink named: the stream plays on the default one and follows it.
    if (pa_stream_connect_playback(m_stream, nullptr, &attr, flags, nullptr, nullptr) < 0) {
        const QString why = PulseOutput::reason(m_output.context());
        drop();
        failWaiting(VoiceError::OutputOpenFailed, QStringLiteral("Audio output could not be opened: ") + why);
        return false;
    }
    // Positions in a new stream start from zero, and endByte is compared with them, so the count
    // must restart with the stream.
    m_written = 0;
    m_ready = false;
    // If the stream is not ready when this runs out, check() reports a stall; the ready state
    // stops the timer.
    m_check->start(VoiceTiming::SetupLimitUs);
    return true;
}

void PulseStream::drop()
{
    if (pa_stream *stream = std::exchange(m_stream, nullptr)) {
        // The callbacks go first, because disconnecting changes the stream's state and would
        // otherwise call streamState(), which would fail the text in hand a second time.
        pa_stream_set_state_callback(stream, nullptr, nullptr);
        pa_stream_set_write_callback(stream, nullptr, nullptr);
        pa_stream_disconnect(stream);
        pa_stream_unref(stream);
    }
    m_ready = false;
    // An answer still owed belonged to the old stream. Left set, the flag would keep askTiming()
    // from asking the next stream and let check() take the old question for a stall.
    m_timingAsked = false;
}

void PulseStream::streamState(pa_stream *stream, void *self)
{
    auto *s = static_cast<PulseStream *>(self);
    switch (pa_stream_get_state(stream)) {
    case PA_STREAM_READY:
        s->m_ready = true;
        s->m_check->stop();
        s->next();
        break;
    case PA_STREAM_FAILED:
    case PA_STREAM_TERMINATED: {
        // The server dropped this stream alone; the next text opens another.
        const QString why
            = QStringLiteral("Audio output failed: ") + PulseOutput::reason(pa_stream_get_context(stream));
        s->drop();
        // With a text in hand only that one fails, and finish() lets next() open a new stream for
        // the rest. Without one, the stream failed during set-up and the waiting texts fail, or it
        // was idle and there are none.
        if (s->m_current)
            s->finish(VoiceError::PlaybackFailed, why);
        else
            s->failWaiting(VoiceError::OutputOpenFailed, why);
        break;
    }
    default:
        break;
    }
}

void PulseStream::writeRequest(pa_stream *, size_t bytes, void *self)
{
    static_cast<PulseStream *>(self)->write(bytes);
}

void PulseStream::write(size_t bytes)
{
    if (!m_current || !m_ready || m_current->complete)
        return;
    Current &text = *m_current;
    // The room offered may exceed what is left: with 4000 bytes offered, 10000 in the text and
    // 9000 written, n is 1000.
    const size_t n = std::min(bytes, size_t(text.samples.size() - text.written));
    if (n > 0) {
        // Copied by libpulse: the samples may go with the text.
        if (pa_stream_write(m_stream, text.samples.constData() + text.written, n, nullptr, 0, PA_SEEK_RELATIVE) < 0) {
            drop();
            finish(VoiceError::PlaybackFailed, QStringLiteral("Audio output failed: the samples were refused"));
            return;
        }
        text.written += qsizetype(n);
        m_written += n;
    }
    // A text without samples passes here with n at 0, so it is still reported as started and is
    // complete in the same call.
    if (!text.handed && (n > 0 || text.samples.isEmpty())) {
        text.handed = true;
        // The server would wait for a buffer's worth before it starts a
        // stream, and ask for nothing more meanwhile: it starts now.
        trigger();
        if (text.job.audioHandedHook)
            text.job.audioHandedHook(text.job.streamNumber);
        m_output.reportStarted(m_voice, text.job.ticket,
                               qint64(pa_bytes_to_usec(uint64_t(text.samples.size()), &m_spec)));
    }
    if (text.handed && text.written == text.samples.size()) {
        text.complete = true;
        // Counted from the opening of the stream, not of the text: after 30000 earlier bytes, a
        // text of 10000 ends at 40000.
        text.endByte = m_written;
        // What is left may be less than the server waits for.
        trigger();
        askTiming();
    }
    if (!m_check->isActive())
        m_check->start(VoiceTiming::LivenessUs);
}

void PulseStream::pad()
{
    // Set before the write, so that each text is padded at most once even if the server refuses
    // the silence.
    m_current->padded = true;
    const pa_buffer_attr *attr = pa_stream_get_buffer_attr(m_stream);
    const size_t bytes = attr && attr->minreq != uint32_t(-1) ? attr->minreq : pa_usec_to_bytes(20'000, &m_spec);
    // Rounded down to whole 16-bit samples: 1765 bytes become 1764. endByte stays in front of the
    // silence, which therefore does not lengthen the text, while m_written includes it for the
    // texts that follow.
    const QByteArray silence(qsizetype(bytes - bytes % 2), '\0');
    if (pa_stream_write(m_stream, silence.constData(), size_t(silence.size()), nullptr, 0, PA_SEEK_RELATIVE) == 0)
        m_written += quint64(silence.size());
    trigger();
}

void PulseStream::trigger()
{
    if (pa_operation *start = pa_stream_trigger(m_stream, nullptr, nullptr))
        pa_operation_unref(start);
}

void PulseStream::check()
{
    if (m_stream && !m_ready) {
        m_output.stalled(); // the stream was never set up
        return;
    }
    if (!m_current)
        return;
    // The timer was set to the moment the last sample is heard, so its expiry ends the text.
    if (m_current->draining) {
        finish(0, QString());
        return;
    }
    // Tested before asking again, since askTiming() does nothing while a question is open and an
    // unanswered one would otherwise go unnoticed.
    if (m_timingAsked && pa_rtclock_now() - m_timingAskedAt > quint64(VoiceTiming::StallUs)) {
        m_output.stalled();
        return;
    }
    m_check->start(VoiceTiming::LivenessUs);
    askTiming();
}

void PulseStream::askTiming()
{
    if (m_timingAsked || !m_stream)
        return;
    pa_operation *ask = pa_stream_update_timing_info(m_stream, &PulseStream::timingUpdated, this);
    if (!ask) {
        m_output.stalled();
        return;
    }
    pa_operation_unref(ask);
    m_timingAsked = true;
    m_timingAskedAt = pa_rtclock_now();
}

void PulseStream::timingUpdated(pa_stream *stream, int success, void *self)
{
    auto *s = static_cast<PulseStream *>(self);
    // Cleared before the early returns, so that an answer for a cancelled or unfinished text still
    // lets the next question be asked.
    s->m_timingAsked = false;
    if (!s->m_current || !s->m_current->complete)
        return;
    pa_usec_t played = 0;
    if (!success || pa_stream_get_time(stream, &played) < 0)
        return; // the liveness check asks again
    // While the stream plays, its played position tells when the text's
    // last sample will be heard. Once the sink has read that sample the
    // position stands still (the stream has run dry); the text then ends
    // when told, or, with nothing told yet, when the sink has played out
    // what it held before it at the time of the answer.
    const pa_usec_t end = pa_bytes_to_usec(s->m_current->endByte, &s->m_spec);
    const pa_timing_info *timing = pa_stream_get_timing_info(stream);
    const qint64 now = qint64(pa_rtclock_now());
    if (timing && !timing->read_index_corrupt && timing->read_index >= qint64(s->m_current->endByte)) {
        // An estimate made while the stream was playing is kept. Otherwise it is worked out here:
        // with 50 ms held in the sink, a read position 20 ms past the end and an answer 5 ms old,
        // the last sample is heard 50 - 20 - 5 = 25 ms from now.
        if (!s->m_current->heardAt) {
            const qint64 readUs = qint64(pa_bytes_to_usec(uint64_t(timing->read_index), &s->m_spec));
            s->m_current->heardAt
                = now + qint64(timing->sink_usec) - (readUs - qint64(end)) - qint64(pa_timeval_age(&timing->timestamp));
        }
        const qint64 left = s->m_current->heardAt - now;
        if (left <= 0) {
            s->finish(0, QString());
            return;
        }
        s->m_current->draining = true;
        s->m_check->start(left);
        return;
    }
    // A stream that stopped short of the text's end holds less than the
    // server reads at a time (PipeWire's): a little silence behind the text
    // takes its last samples through.
    if (timing && !timing->playing && !s->m_current->padded)
        s->pad();
    // Both times are unsigned, so this test also keeps the subtractions here and below from
    // wrapping. Played 1510 ms against an end at 1500 ms puts heardAt 10 ms in the past.
    if (played >= end) {
        s->m_current->heardAt = now - qint64(played - end);
        s->finish(0, QString());
        return;
    }
    if (timing && timing->playing)
        s->m_current->heardAt = now + qint64(end - played);
    // Asks again at the expected end, or earlier at the liveness interval, so a long text is
    // followed in steps and a lost answer is noticed.
    s->m_check->start(std::min<qint64>(qint64(end - played), VoiceTiming::LivenessUs));
}

void PulseStream::finish(int errorNumber, const QString &description)
{
    // Needs a text in hand. The hook gets how many microseconds ago the last sample was heard, and
    // is skipped on failure or when that moment was never worked out.
    if (!errorNumber && m_current->job.audioEndedHook && m_current->heardAt)
        m_current->job.audioEndedHook(m_current->job.streamNumber, qint64(pa_rtclock_now()) - m_current->heardAt);
    // The ticket is copied because the reset destroys the job; next() comes last, as it takes a
    // text only when m_current is empty.
    const quint64 ticket = m_current->job.ticket;
    m_current.reset();
    m_check->stop();
    m_output.reportFinished(m_voice, ticket, errorNumber, description);
    next();
}

void PulseStream::failWaiting(int errorNumber, const QString &description)
{
    for (const SpeechJob &job : m_waiting)
        m_output.reportFinished(m_voice, job.ticket, errorNumber, description);
    m_waiting.clear();
}
