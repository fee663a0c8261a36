// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>

class QObject;

// SIGTERM and SIGHUP, what a desktop session sends at logout and at
// shutdown, end the program as closing its window does. The handler only
// writes the signal's number to a pipe; the rest runs on the GUI thread,
// from its event loop.
namespace EndSignals {

// From now on each of the two signals runs onSignal, for as long as context
// lives.
void install(QObject *context, std::function<void()> onSignal);

} // namespace EndSignals
