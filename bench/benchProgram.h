// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The program as a benchmark runs it: started as main() starts it, on the
// offscreen platform unless QT_QPA_PLATFORM says otherwise, with its
// settings in a temporary AppData and speech off, so that no audio device is
// needed and nothing the user keeps is touched.

#include "mainWindowAccess.h"
#include "shell/mainwindow/frmMain.h"
#include "shell/startup/modMain.h"
#include "shell/widgets/colors.h"

#include <QApplication>
#include <QCheckBox>
#include <QTemporaryDir>
#include <QTest>

#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>

namespace Bench {

// Before the QApplication is made.
inline void prepareEnvironment(const QTemporaryDir &appData)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("AppData", appData.path().toUtf8());
}

// Null, with the reason on stderr, when the window is not shown or speech
// would take part.
inline frmMain *startProgram(QApplication &app)
{
    app.setQuitOnLastWindowClosed(false);
    frmMain *f = modMain::Main();
    if (!QTest::qWaitForWindowExposed(f)) {
        std::fprintf(stderr, "the main window was not exposed\n");
        return nullptr;
    }
    if (ui(f)->chkMakeVoiceCall->isChecked()) {
        std::fprintf(stderr, "speech is on; the benchmark would include the voice\n");
        return nullptr;
    }
    return f;
}

// The window made active, as the window system makes the caller's; a
// window that does not become so is said on stderr, and the run goes on.
inline void activate(QWidget *window, const char *what)
{
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window))
        std::fprintf(stderr, "%s did not become active\n", what);
}

// Between games, outside the timing: the register as Clear Board leaves it,
// without its question.
inline void clearRegister(frmMain &f)
{
    for (int n = 1; n <= 75; ++n) {
        callRegister(&f).Called[size_t(n)] = 0;
        ui(f)->cButt[size_t(n)].setBackColor(Colors::ButtonFace);
    }
    callRegister(&f).BallCount = 0;
    callRegister(&f).LastCalls.fill(0);
    EditBoard(&f);
}

// The value after `name` on the command line, at least `least`; fallback
// when it is not given.
inline int intOption(int argc, char *argv[], const char *name, int fallback, int least)
{
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], name) == 0)
            return std::max(least, std::atoi(argv[i + 1]));
    }
    return fallback;
}

// The resident memory, in MB. What the allocator has kept but no longer
// uses is returned first, so the figure is what the program holds.
inline double residentMB()
{
    malloc_trim(0);
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    statm >> pages >> resident;
    return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// The offscreen platform's notes at every showing would bury the figures.
inline void quietPlatformNotes()
{
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
}

} // namespace Bench
