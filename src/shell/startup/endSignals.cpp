// SPDX-License-Identifier: GPL-3.0-or-later
#include "endSignals.h"

#include <QSocketNotifier>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

namespace EndSignals {

namespace {

// One pipe for the whole run: the handler may run at any moment, so what it
// uses is never replaced.
int g_pipe[2] = {-1, -1};

extern "C" void noteSignal(int number)
{
    const int saved = errno;
    const char byte = char(number);
    // A full pipe already holds a signal not yet handled: this one may go.
    [[maybe_unused]] const ssize_t n = ::write(g_pipe[1], &byte, 1);
    errno = saved;
}

bool makePipe()
{
    if (g_pipe[0] >= 0)
        return true;
    if (::pipe2(g_pipe, O_CLOEXEC | O_NONBLOCK) != 0)
        return false;
    struct sigaction action = {};
    action.sa_handler = noteSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int number : {SIGTERM, SIGHUP})
        ::sigaction(number, &action, nullptr);
    return true;
}

} // namespace

void install(QObject *context, std::function<void()> onSignal)
{
    if (!makePipe())
        return;
    auto *notifier = new QSocketNotifier(g_pipe[0], QSocketNotifier::Read, context);
    QObject::connect(notifier, &QSocketNotifier::activated, context, [onSignal = std::move(onSignal)] {
        char bytes[64];
        while (::read(g_pipe[0], bytes, sizeof bytes) > 0) { }
        onSignal();
    });
}

} // namespace EndSignals
