// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up cost: from process start to the first painted main window, and the
// peak memory by then. Built twice from this file: as bench_startup, which
// starts the program the way main() does, and (with KALVEX_BENCH_EMPTY_WINDOW)
// as bench_empty_window, a plain QMainWindow of the same size with a menu
// bar, linked against Qt Widgets only. Both share every line of measuring.
//
// Each run prints one line of key=value pairs and exits at once, so that
// shutdown is not counted. Times are CLOCK_MONOTONIC in nanoseconds; the
// caller (scripts/bench-startup) subtracts the instant it spawned the process,
// which also counts the dynamic loading before main().
//
// Usage: bench_startup [--silent-voice]
//   --silent-voice  a voice that never loads the voice module, to show what
//                   the program's voice adds before its first use.

#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QMetaObject>
#include <QWidget>

#include "desktopScreen.h"

#ifndef KALVEX_BENCH_EMPTY_WINDOW
#include "mainWindowAccess.h"
#include "shell/errors/messageBox.h"
#include "shell/mainwindow/frmMain.h"
#include "shell/startup/modMain.h"
#include "testHooks.h"
#include "voice/programVoice.h"
#include "voice/voiceModuleClient.h"
#endif

#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

long long clockNs(clockid_t clock)
{
    timespec ts {};
    clock_gettime(clock, &ts);
    return (long long)ts.tv_sec * 1000000000LL + ts.tv_nsec;
}

long long monotonicNs()
{
    return clockNs(CLOCK_MONOTONIC);
}

long peakRssKb()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

struct Marks
{
    long long mainEntered = 0;
    long long appCreated = 0;
    long long voiceStart = 0;
    long long voiceEnd = 0;
    long long windowShown = 0;
    long long firstPaint = 0;
};

Marks marks;

[[noreturn]] void reportAndExit(const QWidget *window)
{
    const long long painted = monotonicNs();
    std::printf("main=%lld app=%lld voice_start=%lld voice_end=%lld shown=%lld first_paint=%lld painted=%lld "
                "cpu_ns=%lld maxrss_kb=%ld width=%d height=%d\n",
                marks.mainEntered, marks.appCreated, marks.voiceStart, marks.voiceEnd, marks.windowShown,
                marks.firstPaint, painted, clockNs(CLOCK_PROCESS_CPUTIME_ID), peakRssKb(), window->width(),
                window->height());
    std::fflush(stdout);
    // Tearing the window and the engine down is not start-up.
    _exit(0);
}

// The window has painted once every widget of its first frame has had its
// paint event and the frame has been flushed; that all happens within one
// expose (or update request), so a call queued at the first paint event runs
// just after it. The filter is application-wide because Main() creates and
// shows the window in one go.
class FirstPaintWatch : public QObject
{
protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (m_window || event->type() != QEvent::Paint || !watched->isWidgetType())
            return false;
        QWidget *top = static_cast<QWidget *>(watched)->window();
        if (!qobject_cast<QMainWindow *>(top))
            return false;
        m_window = top;
        marks.firstPaint = monotonicNs();
        QMetaObject::invokeMethod(
            this, [this] { reportAndExit(m_window); }, Qt::QueuedConnection);
        return false;
    }

private:
    QWidget *m_window = nullptr;
};

#ifndef KALVEX_BENCH_EMPTY_WINDOW
// Stands in for the engine when its share of the start-up is wanted.
class SilentVoice : public ProgramVoice
{
public:
    QStringList voiceNames() override { return {}; }
    bool selectVoice(int) override { return true; }
    bool setRate(int) override { return true; }
    bool speakAsync(const QString &) override { return true; }
    bool speakSync(const QString &) override { return true; }
};
#endif

} // namespace

int main(int argc, char *argv[])
{
    marks.mainEntered = monotonicNs();
    bool silentVoice = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--silent-voice") == 0)
            silentVoice = true;
    }

    // A caller's desktop, where the program opens at its design size: the
    // offscreen platform's own 800 x 800 screen would shrink it.
    useDesktopScreen();
    QApplication app(argc, argv);
    app.setQuitOnLastWindowClosed(false);
    marks.appCreated = monotonicNs();

#ifndef KALVEX_BENCH_EMPTY_WINDOW
    // Timed around exactly what ProgramVoice::create() does with no factory.
    TestHooks::setVoiceFactory([silentVoice]() -> std::unique_ptr<ProgramVoice> {
        marks.voiceStart = monotonicNs();
        std::unique_ptr<ProgramVoice> voice;
        if (silentVoice)
            voice = std::make_unique<SilentVoice>();
        else
            voice = std::make_unique<VoiceModuleClient>(VoiceModuleClient::moduleOpener());
        marks.voiceEnd = monotonicNs();
        return voice;
    });
    // A voice that cannot start would otherwise leave a modal box waiting.
    TestHooks::queueMessageBoxAnswer(QMessageBox::Ok);
    FirstPaintWatch watch;
    app.installEventFilter(&watch);
    frmMain *form = modMain::Main();
    marks.windowShown = monotonicNs();
    if (!voice(form) && !silentVoice)
        std::fprintf(stderr, "warning: the speech voice could not be created\n");
#else
    (void)silentVoice;
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Empty"));
    window.setCentralWidget(new QWidget(&window));
    window.menuBar()->addMenu(QStringLiteral("File"))->addAction(QStringLiteral("Exit"));
    window.menuBar()->addMenu(QStringLiteral("Help"))->addAction(QStringLiteral("About"));
    // The program's client area, 19230 x 10110 twips, below its menu bar.
    window.resize(1282, 674 + window.menuBar()->sizeHint().height());
    FirstPaintWatch watch;
    app.installEventFilter(&watch);
    window.show();
    marks.windowShown = monotonicNs();
#endif

    return app.exec();
}
