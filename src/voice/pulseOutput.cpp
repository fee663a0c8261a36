// SPDX-License-Identifier: GPL-3.0-or-later
#include "pulseOutput.h"

#include "audioTimer.h"
#include "pulseStream.h"

#include <pulse/context.h>
#include <pulse/error.h>
#include <pulse/thread-mainloop.h>

#include <QPointer>

#include <chrono>
#include <future>

namespace {

std::weak_ptr<PulseOutput> g_output;

// The audio thread tears down within this after the last voice has gone; an
// output whose thread does not (it should not, as its callbacks never block)
// is left to the process.
constexpr auto TeardownLimit = std::chrono::milliseconds(1000);

// The outputs left to the process, held from here so that they stay
// reachable (and are never taken for leaks) while their threads may run.
PulseOutput *g_abandoned = nullptr;

QString serverError(pa_context *context, const char *what)
{
    return QStringLiteral("%1: %2").arg(QString::fromLatin1(what), PulseOutput::reason(context));
}

} // namespace

QString PulseOutput::reason(pa_context *context)
{
    QString why;
    switch (const int error = context ? pa_context_errno(context) : PA_OK) {
    case PA_OK:
    case PA_ERR_CONNECTIONREFUSED:
    case PA_ERR_NOENTITY:
    case PA_ERR_INVALIDSERVER:
        why = QStringLiteral("no sound server is running");
        break;
    case PA_ERR_CONNECTIONTERMINATED:
        why = QStringLiteral("the sound server has stopped");
        break;
    case PA_ERR_TIMEOUT:
        why = QStringLiteral("the sound server does not answer");
        break;
    case PA_ERR_ACCESS:
    case PA_ERR_AUTHKEY:
        why = QStringLiteral("the sound server refused the connection");
        break;
    default:
        why = QString::fromUtf8(pa_strerror(error));
        break;
    }
    return why;
}

std::shared_ptr<PulseOutput> PulseOutput::shared()
{
    if (std::shared_ptr<PulseOutput> output = g_output.lock())
        return output;
    std::shared_ptr<PulseOutput> output(new PulseOutput, &PulseOutput::release);
    if (!output->m_running)
        return nullptr;
    g_output = output;
    // Only now that a shared_ptr owns it: the audio thread's news for the
    // voices goes through weak_from_this(), which is empty until then, so a
    // command posted from the constructor could race with it.
    output->post([raw = output.get()] { raw->connectToServer(); });
    return output;
}

PulseOutput::PulseOutput()
    : m_gui(new QObject)
{
    m_loop = pa_threaded_mainloop_new();
    if (!m_loop)
        return;
    m_api = pa_threaded_mainloop_get_api(m_loop);
    if (!m_commands.valid())
        return;
    // Set up before the thread runs, so that nothing here needs its lock.
    m_wake = m_api->io_new(m_api, m_commands.wakeFd(), PA_IO_EVENT_INPUT, &PulseOutput::readCommands, this);
    m_retry = std::make_unique<AudioTimer>(m_api, [this] { connectToServer(); });
    m_setupLimit = std::make_unique<AudioTimer>(m_api, [this] {
        lose(VoiceError::PlaybackFailed, QStringLiteral("Audio output stalled: the sound server does not answer"));
    });
    pa_threaded_mainloop_set_name(m_loop, "kalvex-audio");
    if (pa_threaded_mainloop_start(m_loop) < 0)
        return;
    m_running = true;
}

void PulseOutput::release(PulseOutput *output)
{
    if (output->stop()) {
        delete output;
        return;
    }
    output->m_nextAbandoned = std::exchange(g_abandoned, output);
}

bool PulseOutput::stop()
{
    if (!m_running)
        return true;
    auto done = std::make_shared<std::promise<void>>();
    std::future<void> stopped = done->get_future();
    if (post([this, done] {
            teardown();
            done->set_value();
        })
        && stopped.wait_for(TeardownLimit) == std::future_status::ready) {
        // The loop only polls now; stopping it takes its lock for a moment.
        pa_threaded_mainloop_stop(m_loop);
        m_running = false;
        return true;
    }
    m_abandoned = true;
    return false;
}

PulseOutput::~PulseOutput()
{
    // The loop has stopped, or never ran: this thread alone uses it now.
    if (m_wake)
        m_api->io_free(m_wake);
    m_retry.reset();
    m_setupLimit.reset();
    m_streams.clear();
    if (m_loop)
        pa_threaded_mainloop_free(m_loop);
    // Queued calls for the voices may still be on their way to it.
    m_gui->deleteLater();
}

bool PulseOutput::post(std::function<void()> command)
{
    return m_commands.post(std::move(command));
}

template <typename Call> void PulseOutput::toGui(Call call)
{
    if (m_abandoned)
        return;
    // The output may have gone by the time the call is run on the GUI thread.
    QMetaObject::invokeMethod(
        m_gui,
        [weak = weak_from_this(), call] {
            if (std::shared_ptr<PulseOutput> self = weak.lock())
                call(*self);
        },
        Qt::QueuedConnection);
}

void PulseOutput::readCommands(pa_mainloop_api *, pa_io_event *, int, pa_io_event_flags, void *self)
{
    static_cast<PulseOutput *>(self)->m_commands.runPending();
}

void PulseOutput::assertAudioThread() const
{
    Q_ASSERT(pa_threaded_mainloop_in_thread(m_loop));
}

int PulseOutput::addVoice(PulseListener *listener)
{
    const int voice = ++m_lastVoice;
    m_listeners[voice] = listener;
    post([this, voice] { m_streams[voice] = std::make_unique<PulseStream>(*this, voice); });
    return voice;
}

void PulseOutput::removeVoice(int voice)
{
    m_listeners.erase(voice);
    post([this, voice] { m_streams.erase(voice); });
}

bool PulseOutput::play(int voice, SpeechJob job)
{
    return post([this, voice, job = std::move(job)]() mutable {
        const auto stream = m_streams.find(voice);
        if (stream != m_streams.end())
            stream->second->enqueue(std::move(job));
    });
}

void PulseOutput::cancel(int voice, quint64 ticket)
{
    post([this, voice, ticket] {
        const auto stream = m_streams.find(voice);
        if (stream != m_streams.end())
            stream->second->cancel(ticket);
    });
}

void PulseOutput::reportStarted(int voice, quint64 ticket, qint64 durationUs)
{
    toGui([voice, ticket, durationUs](PulseOutput &self) {
        const auto listener = self.m_listeners.find(voice);
        if (listener != self.m_listeners.end())
            listener->second->textStarted(ticket, durationUs);
    });
}

void PulseOutput::reportFinished(int voice, quint64 ticket, int errorNumber, const QString &description)
{
    toGui([voice, ticket, errorNumber, description](PulseOutput &self) {
        const auto listener = self.m_listeners.find(voice);
        if (listener != self.m_listeners.end())
            listener->second->textFinished(ticket, errorNumber, description);
    });
}

void PulseOutput::connectToServer()
{
    assertAudioThread();
    m_context = pa_context_new(m_api, "Kalvex");
    if (!m_context) {
        lose(VoiceError::NoOutputDevice, QStringLiteral("No sound server can be reached: out of memory"));
        return;
    }
    pa_context_set_state_callback(m_context, &PulseOutput::contextState, this);
    // A server is never started for us: the user's session has one or not.
    if (pa_context_connect(m_context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0) {
        lose(VoiceError::NoOutputDevice, serverError(m_context, "No sound server can be reached"));
        return;
    }
    m_setupLimit->start(VoiceTiming::SetupLimitUs);
}

void PulseOutput::contextState(pa_context *context, void *self)
{
    auto *output = static_cast<PulseOutput *>(self);
    switch (pa_context_get_state(context)) {
    case PA_CONTEXT_READY: {
        output->m_setupLimit->stop();
        output->m_link = Link::Ready;
        output->m_linkError = 0;
        output->m_linkDescription.clear();
        output->toGui([](PulseOutput &gui) {
            gui.m_reachable = true;
            for (const auto &listener : gui.m_listeners)
                listener.second->outputChanged(true, 0, QString());
        });
        for (const auto &stream : output->m_streams)
            stream.second->linkReady();
        break;
    }
    case PA_CONTEXT_FAILED:
    case PA_CONTEXT_TERMINATED:
        output->lose(VoiceError::NoOutputDevice, serverError(context, "No sound server can be reached"));
        break;
    default:
        break;
    }
}

void PulseOutput::stalled()
{
    lose(VoiceError::PlaybackFailed, QStringLiteral("Audio output stalled: the sound server does not answer"));
}

void PulseOutput::lose(int errorNumber, const QString &description)
{
    assertAudioThread();
    m_setupLimit->stop();
    const bool wasReady = m_link == Link::Ready;
    m_linkError = errorNumber;
    m_linkDescription = description;
    const bool changed = m_link != Link::Down;
    m_link = Link::Down;
    for (const auto &stream : m_streams)
        stream.second->linkLost(wasReady);
    if (pa_context *context = std::exchange(m_context, nullptr)) {
        pa_context_set_state_callback(context, nullptr, nullptr);
        pa_context_disconnect(context);
        pa_context_unref(context);
    }
    if (changed) {
        toGui([errorNumber = m_linkError, description = m_linkDescription](PulseOutput &gui) {
            gui.m_reachable = false;
            gui.m_downError = errorNumber;
            gui.m_downDescription = description;
            for (const auto &listener : gui.m_listeners)
                listener.second->outputChanged(false, errorNumber, description);
        });
    }
    m_retry->start(VoiceTiming::RetryUs);
}

void PulseOutput::teardown()
{
    assertAudioThread();
    m_streams.clear();
    m_retry.reset();
    m_setupLimit.reset();
    if (pa_context *context = std::exchange(m_context, nullptr)) {
        pa_context_set_state_callback(context, nullptr, nullptr);
        pa_context_disconnect(context);
        pa_context_unref(context);
    }
    m_api->io_free(std::exchange(m_wake, nullptr));
    // Whatever is posted from now on is destroyed with the output, unrun.
    m_commands.close();
}
