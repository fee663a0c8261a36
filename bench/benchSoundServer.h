// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtGlobal>

#include <cstdio>

namespace Bench {

// The speech benchmarks play into a sound server of their own, which their
// scripts start (scripts/start-null-sink) and name in PULSE_SERVER; run
// without one they would play into, and measure, the user's own server.
inline bool onOwnSoundServer(const char *script)
{
    if (!qEnvironmentVariableIsEmpty("PULSE_SERVER"))
        return true;
    std::fprintf(stderr, "run it through %s, which starts a sound server of its own\n", script);
    return false;
}

} // namespace Bench
