// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>

// The commands that other threads hand to the audio thread: kept here, in
// the order posted, under a lock that post() and take() hold only to move
// them; the pipe carries nothing but a wake-up byte for the audio thread's
// main loop. Each command posted is either run (by whoever takes it) or
// destroyed with the queue: exactly once.
class AudioCommands
{
public:
    using Command = std::function<void()>;

    // Commands waiting beyond this are refused: a stalled audio thread is
    // not handed an ever longer queue.
    static constexpr std::size_t Limit = 8192;

    AudioCommands();
    ~AudioCommands();
    AudioCommands(const AudioCommands &) = delete;
    AudioCommands &operator=(const AudioCommands &) = delete;

    // false when the pipe could not be made.
    bool valid() const { return m_pipe[0] >= 0; }
    // The end the audio thread watches for input.
    int wakeFd() const { return m_pipe[0]; }

    // Any thread. false, with the command destroyed, when the queue is full
    // or closed.
    bool post(Command command);
    // From now on every command is refused, and none is run.
    void close();
    // The audio thread, when woken: empties the pipe and runs every command
    // waiting, those posted meanwhile included, until the queue is closed.
    void runPending();
    // How many are waiting.
    std::size_t pending() const;

private:
    mutable std::mutex m_mutex;
    std::deque<Command> m_waiting;
    bool m_closed = false;
    bool m_woken = false; // a wake-up byte is in the pipe
    int m_pipe[2] = {-1, -1};
};
