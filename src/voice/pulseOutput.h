// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "audioCommands.h"
#include "espeakModuleVoice_p.h"

#include <QObject>

#include <pulse/mainloop-api.h>

#include <atomic>
#include <map>
#include <memory>

struct pa_context;
struct pa_threaded_mainloop;
class AudioTimer;
class PulseStream;

// What the audio thread tells a voice, called on the GUI thread.
class PulseListener
{
public:
    // The text's first samples are with the server.
    virtual void textStarted(quint64 ticket, qint64 durationUs) = 0;
    // errorNumber 0: the server has played the text's last sample.
    virtual void textFinished(quint64 ticket, int errorNumber, const QString &description) = 0;
    // The server can be reached again, or no longer (errorNumber says why).
    virtual void outputChanged(bool reachable, int errorNumber, const QString &description) = 0;

protected:
    ~PulseListener() = default;
};

// The program's connection to the sound server, through libpulse, and the
// audio thread (a threaded main loop) that owns it: one for the process,
// shared by the voices, torn down when the last voice goes.
//
// While voices use it, no thread waits for the audio thread: the GUI thread
// (adding and removing voices, cancelling texts) and each voice's synthesis
// worker (handing on the texts it has synthesised) hand over commands
// through a queue that the audio thread runs, and the voices hear back
// through queued calls on the GUI thread. No lock is shared with the audio
// thread beyond the moment a command is queued or taken, and libpulse is
// called on the audio thread only, from its main loop's callbacks, which
// never block. Only the end, below, waits for the audio thread's teardown,
// for at most TeardownLimit. The connection is made again whenever it is
// lost, stalls or cannot be made, every RetryUs, for as long as the program
// runs.
//
// The end, when the last voice goes: the audio thread tears down its
// streams, timers and connection, then the loop is stopped and everything
// freed. Should the audio thread not get to it within TeardownLimit, the
// whole output (loop, streams, timers, commands) is left to the process
// and never touched again: nothing the audio thread may still use is freed.
class PulseOutput : public std::enable_shared_from_this<PulseOutput>
{
public:
    // GUI thread. Null when the audio thread could not be started.
    static std::shared_ptr<PulseOutput> shared();
    PulseOutput(const PulseOutput &) = delete;
    PulseOutput &operator=(const PulseOutput &) = delete;

    // GUI thread. A voice gets a stream of its own; its listener hears of
    // its texts until removeVoice().
    int addVoice(PulseListener *listener);
    void removeVoice(int voice);
    // Any thread: the voice's synthesis worker hands each text on here, with
    // its samples, as soon as it has made them. Touches nothing but the
    // command queue; false when the audio thread cannot take the text now.
    bool play(int voice, SpeechJob job);
    // GUI thread. The text is neither played further nor reported.
    void cancel(int voice, quint64 ticket);
    // Any thread: call is run on the audio thread in turn with the commands
    // (for measurements); false when it cannot be taken now.
    bool runOnAudioThread(std::function<void()> call) { return post(std::move(call)); }
    // The state last heard from the audio thread (reachable until heard).
    bool reachable() const { return m_reachable; }
    int downError() const { return m_downError; }
    const QString &downDescription() const { return m_downDescription; }

    // Audio thread, for the streams.
    enum class Link { Connecting, Ready, Down };
    Link link() const { return m_link; }
    pa_context *context() const { return m_context; }
    pa_mainloop_api *api() const { return m_api; }
    int linkError() const { return m_linkError; }
    const QString &linkDescription() const { return m_linkDescription; }
    void assertAudioThread() const;
    // Why libpulse failed, in the caller's words where its own would
    // mislead: a failure without a reason of its own found no server
    // (libpulse calls no reason "OK").
    static QString reason(pa_context *context);
    void reportStarted(int voice, quint64 ticket, qint64 durationUs);
    void reportFinished(int voice, quint64 ticket, int errorNumber, const QString &description);
    // The server stopped answering: the connection is made anew.
    void stalled();

private:
    PulseOutput();
    ~PulseOutput();
    // The shared pointer's deleter: frees the output once its loop has
    // stopped, or leaves it to the process.
    static void release(PulseOutput *output);
    bool stop();
    bool post(std::function<void()> command);
    template <typename Call> void toGui(Call call);

    // Audio thread.
    static void readCommands(pa_mainloop_api *, pa_io_event *, int fd, pa_io_event_flags, void *self);
    static void contextState(pa_context *context, void *self);
    void connectToServer();
    void lose(int errorNumber, const QString &description);
    void teardown();

    pa_threaded_mainloop *m_loop = nullptr;
    pa_mainloop_api *m_api = nullptr;
    AudioCommands m_commands;
    pa_io_event *m_wake = nullptr;
    bool m_running = false;
    // Set when the output is left to the process: no more news for the GUI.
    std::atomic<bool> m_abandoned {false};
    PulseOutput *m_nextAbandoned = nullptr;

    // Audio thread only.
    pa_context *m_context = nullptr;
    Link m_link = Link::Connecting;
    int m_linkError = 0;
    QString m_linkDescription;
    std::unique_ptr<AudioTimer> m_retry;
    std::unique_ptr<AudioTimer> m_setupLimit;
    std::map<int, std::unique_ptr<PulseStream>> m_streams;

    // GUI thread only.
    QObject *m_gui;
    std::map<int, PulseListener *> m_listeners;
    int m_lastVoice = 0;
    bool m_reachable = true;
    int m_downError = 0;
    QString m_downDescription;
};
