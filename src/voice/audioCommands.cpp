// SPDX-License-Identifier: GPL-3.0-or-later
#include "audioCommands.h"

#include <fcntl.h>
#include <unistd.h>

AudioCommands::AudioCommands()
{
    if (::pipe2(m_pipe, O_NONBLOCK | O_CLOEXEC) != 0)
        m_pipe[0] = m_pipe[1] = -1;
}

AudioCommands::~AudioCommands()
{
    for (int fd : m_pipe) {
        if (fd >= 0)
            ::close(fd);
    }
}

bool AudioCommands::post(Command command)
{
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        if (m_closed || !valid() || m_waiting.size() >= Limit)
            return false;
        m_waiting.push_back(std::move(command));
        // One byte wakes the loop for every command posted until it runs them.
        if (m_woken)
            return true;
        m_woken = true;
    }
    const char wake = 1;
    // A full pipe already holds a wake-up.
    (void)::write(m_pipe[1], &wake, 1);
    return true;
}

void AudioCommands::close()
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    m_closed = true;
}

void AudioCommands::runPending()
{
    char drained[64];
    while (::read(m_pipe[0], drained, sizeof drained) > 0) { }
    for (;;) {
        Command command;
        {
            const std::lock_guard<std::mutex> lock(m_mutex);
            // A closed queue keeps what is left for its destructor.
            if (m_waiting.empty() || m_closed) {
                m_woken = false;
                return;
            }
            command = std::move(m_waiting.front());
            m_waiting.pop_front();
        }
        // Run without the lock: a command may post another.
        command();
    }
}

std::size_t AudioCommands::pending() const
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    return m_waiting.size();
}
