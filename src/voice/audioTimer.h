// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtGlobal>

#include <functional>

struct pa_mainloop_api;
struct pa_time_event;

// A one-shot timer of the audio thread's main loop. Created, started,
// stopped and destroyed on the audio thread only.
class AudioTimer
{
public:
    AudioTimer(pa_mainloop_api *api, std::function<void()> fire);
    ~AudioTimer();
    AudioTimer(const AudioTimer &) = delete;
    AudioTimer &operator=(const AudioTimer &) = delete;

    // Fires once, this long from now; a timer that runs is started anew.
    void start(qint64 usFromNow);
    void stop();
    bool isActive() const { return m_active; }

private:
    static void fired(pa_mainloop_api *api, pa_time_event *event, const struct timeval *tv, void *self);

    pa_mainloop_api *m_api;
    std::function<void()> m_fire;
    pa_time_event *m_event = nullptr;
    bool m_active = false;
};
