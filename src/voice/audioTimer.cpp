// SPDX-License-Identifier: GPL-3.0-or-later
#include "audioTimer.h"

#include <pulse/mainloop-api.h>
#include <pulse/timeval.h>

// Wraps one PulseAudio time event as a one-shot timer: the first start creates the event, later
// starts and stops re-arm or disarm it, and the destructor frees it.
AudioTimer::AudioTimer(pa_mainloop_api *api, std::function<void()> fire)
    : m_api(api)
    , m_fire(std::move(fire))
{ }

AudioTimer::~AudioTimer()
{
    if (m_event)
        m_api->time_free(m_event);
}

void AudioTimer::start(qint64 usFromNow)
{
    struct timeval when = {};
    pa_gettimeofday(&when);
    // The event takes an absolute time, so the delay is added to now; a negative delay counts as
    // zero.
    pa_timeval_add(&when, pa_usec_t(qMax<qint64>(0, usFromNow)));
    if (m_event)
        m_api->time_restart(m_event, &when);
    else
        m_event = m_api->time_new(m_api, &when, &AudioTimer::fired, this);
    m_active = true;
}

void AudioTimer::stop()
{
    if (m_event && m_active)
        m_api->time_restart(m_event, nullptr);
    m_active = false;
}

void AudioTimer::fired(pa_mainloop_api *, pa_time_event *event, const struct timeval *, void *self)
{
    auto *timer = static_cast<AudioTimer *>(self);
    // The main loop does not disable a fired time event by itself.
    timer->m_api->time_restart(event, nullptr);
    // Cleared before the callback runs, so that a start made inside it stays marked active.
    timer->m_active = false;
    timer->m_fire();
}
