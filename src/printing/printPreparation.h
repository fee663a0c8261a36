// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "printEntry.h"

#include <QObject>

#include <thread>

// The print module, a printer and a printer dialog made ready after the
// main window's first frame, so that the first printer dialog opens within
// a frame: a worker loads the module and the printing support's libraries,
// then the GUI thread makes the printer and the dialog in steps, each one
// an event of its own. A module that cannot be loaded is left alone here: the first print
// reports it.
class PrintPreparation : public QObject
{
public:
    ~PrintPreparation() override;

    // Starts the worker, once.
    void start();
    // Waits for the worker and stops the steps still to come; every way out
    // of the program goes through here (the destructor too).
    void end();

private:
    void warm(int step);

    std::thread m_loading;
    // Set by the worker before it hands over to the GUI thread.
    KalvexWarmPrinting m_warm = nullptr;
    bool m_started = false;
    bool m_ended = false;
};
