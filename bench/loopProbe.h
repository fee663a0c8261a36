// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the benchmarks that run a real window on an X server share: a probe
// on the GUI thread's event loop, and the steps of a thread that works the
// window through the X server, as a caller would, while it runs.

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QMetaObject>

#include <glib.h>
#include <spawn.h>
#include <sys/wait.h>
#include <time.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

extern char **environ;

namespace Bench {

inline qint64 monotonicNs()
{
    timespec t {};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return qint64(t.tv_sec) * 1000000000 + t.tv_nsec;
}

inline qint64 threadCpuNs()
{
    timespec t {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return qint64(t.tv_sec) * 1000000000 + t.tv_nsec;
}

inline const qint64 frameNs = 16000000;

struct Gap
{
    std::string operation;
    double wallMs = 0;
    double cpuMs = 0;
};

// Wraps the poll of the GUI thread's main context. A poll that may wait
// ends a stretch of work and its return starts the next; polls that only
// look (timeout 0) are part of the work.
class LoopProbe
{
public:
    // Null, or why the probe cannot be put on this event loop.
    static const char *install()
    {
        const QByteArray dispatcher = QAbstractEventDispatcher::instance()->metaObject()->className();
        if (!dispatcher.contains("Glib"))
            return "the event loop is not GLib's, whose poll the probe wraps";
        GMainContext *context = g_main_context_default();
        s_next = g_main_context_get_poll_func(context);
        g_main_context_set_poll_func(context, &LoopProbe::poll);
        return nullptr;
    }

    static void setOperation(const std::string &name)
    {
        std::lock_guard<std::mutex> lock(s_mutex);
        s_operation = name;
    }

    // The thread is waiting in its poll and has been for at least ns.
    static bool idleFor(qint64 ns) { return s_waiting.load() && monotonicNs() - s_waitSince.load() >= ns; }

    // Each operation's longest stretch, however short.
    static std::map<std::string, Gap> worstStretches()
    {
        std::lock_guard<std::mutex> lock(s_mutex);
        return s_worst;
    }

    static std::vector<Gap> gaps()
    {
        std::lock_guard<std::mutex> lock(s_mutex);
        return s_gaps;
    }

    // The first frame is done at the first wait after the main window's
    // first paint; nothing before it is counted as a gap.
    static void firstPaintSeen() { s_painted = true; }
    static qint64 firstFrameEndNs() { return s_firstFrameEnd.load(); }

    // On the GUI thread: the next wait at which done() holds is noted, and
    // doneAt() answers its time from then on (0 until it comes).
    static void noteWaitWhen(std::function<bool()> done)
    {
        s_doneAt = 0;
        s_whenDone = std::move(done);
    }
    static qint64 doneAt() { return s_doneAt.load(); }
    // The thread's CPU time then, and when the stretch of work now running
    // began.
    static qint64 doneCpu() { return s_doneCpu.load(); }
    static qint64 cpuSince() { return s_cpuSince; }
    // On the GUI thread: when the stretch of work now running began.
    static qint64 workSince() { return s_workSince; }

private:
    static gint poll(GPollFD *fds, guint count, gint timeout)
    {
        if (timeout == 0)
            return s_next(fds, count, timeout);
        const qint64 now = monotonicNs();
        const qint64 cpu = threadCpuNs();
        if (s_firstFrameEnd.load() != 0) {
            const Gap stretch {s_workOperation, double(now - s_workSince) / 1e6, double(cpu - s_cpuSince) / 1e6};
            std::lock_guard<std::mutex> lock(s_mutex);
            if (now - s_workSince >= frameNs)
                s_gaps.push_back(stretch);
            Gap &worst = s_worst[stretch.operation];
            if (stretch.wallMs > worst.wallMs)
                worst = stretch;
        }
        if (s_painted && s_firstFrameEnd.load() == 0)
            s_firstFrameEnd = now;
        s_waitSince = now;
        s_waiting = true;
        if (s_whenDone && s_whenDone()) {
            s_whenDone = nullptr;
            s_doneCpu = cpu;
            s_doneAt = now;
        }
        const gint ready = s_next(fds, count, timeout);
        s_waiting = false;
        s_workSince = monotonicNs();
        s_cpuSince = threadCpuNs();
        std::lock_guard<std::mutex> lock(s_mutex);
        s_workOperation = s_operation;
        return ready;
    }

    static inline GPollFunc s_next = nullptr;
    static inline std::mutex s_mutex;
    static inline std::string s_operation = "start-up";
    static inline std::string s_workOperation = "start-up";
    static inline std::vector<Gap> s_gaps;
    static inline std::map<std::string, Gap> s_worst;
    static inline std::atomic<bool> s_waiting {false};
    static inline std::atomic<qint64> s_waitSince {0};
    static inline qint64 s_workSince = 0;
    static inline qint64 s_cpuSince = 0;
    static inline bool s_painted = false;
    static inline std::atomic<qint64> s_firstFrameEnd {0};
    static inline std::function<bool()> s_whenDone;
    static inline std::atomic<qint64> s_doneAt {0};
    static inline std::atomic<qint64> s_doneCpu {0};
};

// f run on the GUI thread, its answer brought back.
template <class F> auto onGui(F f) -> decltype(f())
{
    decltype(f()) answer {};
    QMetaObject::invokeMethod(
        qApp, [&] { answer = f(); }, Qt::BlockingQueuedConnection);
    return answer;
}

inline bool xdotool(const std::vector<std::string> &words)
{
    std::vector<char *> argv;
    std::string program = "xdotool";
    argv.push_back(program.data());
    std::vector<std::string> copy = words;
    for (auto &w : copy)
        argv.push_back(w.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, "xdotool", nullptr, nullptr, argv.data(), environ) != 0)
        return false;
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Polls the state on the GUI thread, a minute at most.
inline bool waitFor(const char *what, const std::function<bool()> &state)
{
    const qint64 deadline = monotonicNs() + 60 * qint64(1000000000);
    while (monotonicNs() < deadline) {
        if (onGui([&] { return state(); }))
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    std::fprintf(stderr, "%s did not come\n", what);
    return false;
}

// The work an operation leaves behind (layouts, paints, deferred
// updates) is counted with it: the next one starts once the loop has
// waited 100 ms on end, or after 3 s of a window that ticks (the
// announcement flashes).
inline void settle()
{
    const qint64 deadline = monotonicNs() + 3 * qint64(1000000000);
    while (!LoopProbe::idleFor(100000000) && monotonicNs() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
}

} // namespace Bench
