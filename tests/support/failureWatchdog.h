// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Runs a rescue on a thread of its own once FailAfter has passed, should the
// test not have finished it by then: for a wait that only a fault makes
// endless (a call held by a stopped server, a teardown held by a stuck
// thread), so that the test fails, instead of hanging, when it happens.
// The bound never decides a passing run.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

class FailureWatchdog
{
public:
    static constexpr auto FailAfter = std::chrono::seconds(120);

    explicit FailureWatchdog(std::function<void()> rescue)
        : m_thread([this, rescue = std::move(rescue)] {
            std::unique_lock<std::mutex> lock(m_mutex);
            if (!m_done.wait_for(lock, FailAfter, [this] { return m_finished; })) {
                m_fired = true;
                rescue();
            }
        })
    { }
    ~FailureWatchdog() { finish(); }
    FailureWatchdog(const FailureWatchdog &) = delete;
    FailureWatchdog &operator=(const FailureWatchdog &) = delete;

    bool fired() const { return m_fired; }
    // false when the rescue had to be run.
    bool finish()
    {
        if (m_thread.joinable()) {
            {
                std::lock_guard<std::mutex> lock(m_mutex);
                m_finished = true;
            }
            m_done.notify_all();
            m_thread.join();
        }
        return !m_fired;
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_done;
    bool m_finished = false;
    std::atomic<bool> m_fired {false};
    std::thread m_thread;
};
