// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "espeakModuleVoice_p.h"

#include <QByteArray>

#include <deque>
#include <memory>
#include <optional>

#include <pulse/sample.h>

struct pa_stream;
class AudioTimer;
class PulseOutput;

// One voice's playback stream, kept open from text to text; used on the
// audio thread only. Texts play one after another, in the order handed
// over. A text's samples are written as the server asks for them; the text
// has played when the stream's played position, by the server's clock, has
// passed its last sample. The stream is not tied to a sink, so the server
// moves it when the default sink changes.
class PulseStream
{
public:
    PulseStream(PulseOutput &output, int voice);
    ~PulseStream();
    PulseStream(const PulseStream &) = delete;
    PulseStream &operator=(const PulseStream &) = delete;

    void enqueue(SpeechJob job);
    // The text is neither played further nor reported.
    void cancel(quint64 ticket);
    void linkReady();
    // The connection went away (while it was ready, or before): the text in
    // hand and those waiting fail.
    void linkLost(bool wasReady);

private:
    struct Current
    {
        SpeechJob job;
        QByteArray samples;
        qsizetype written = 0;
        bool handed = false;   // its first samples are with the server
        bool complete = false; // all of it is
        bool draining = false; // the sink has read all of it
        bool padded = false;   // silence was written behind it
        qint64 heardAt = 0;    // when its last sample is heard (0: not known yet)
        quint64 endByte = 0;   // the stream's write position after its last sample
    };

    static void streamState(pa_stream *stream, void *self);
    static void writeRequest(pa_stream *stream, size_t bytes, void *self);
    static void timingUpdated(pa_stream *stream, int success, void *self);

    void next();
    bool open();
    void drop();
    void write(size_t bytes);
    void trigger();
    void pad();
    void check();
    void askTiming();
    void finish(int errorNumber, const QString &description);
    void failWaiting(int errorNumber, const QString &description);

    PulseOutput &m_output;
    int m_voice;
    pa_sample_spec m_spec {};
    pa_stream *m_stream = nullptr;
    bool m_ready = false;
    quint64 m_written = 0; // bytes written since the stream was opened
    std::deque<SpeechJob> m_waiting;
    std::optional<Current> m_current;
    bool m_timingAsked = false;
    quint64 m_timingAskedAt = 0;
    std::unique_ptr<AudioTimer> m_check;
    std::unique_ptr<AudioTimer> m_connectWait;
};
