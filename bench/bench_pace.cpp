// SPDX-License-Identifier: GPL-3.0-or-later
// Whether speech keeps pace with automatic drawing, and whether the window
// answers keys while the sound server is stopped.
//
// The program runs as main() starts it, with the real voice at the rate
// given, "Make Voice Calls" ticked and auto-draw every 5 seconds. For each
// draw: from the moment the number is on the board to the moment the first
// samples of its first saying are handed to the server. Beside it, a key is
// sent to the focused widget every 100 ms, and the time until the window
// handles it is taken. With --stop PID SECONDS the sound server (PID) is
// stopped (SIGSTOP) 20 s in, for SECONDS, and then let go on.
//
// Needs a sound server of its own (scripts/bench-pace starts one).
// Usage: bench_pace [--rate R] [--seconds S] [--stop PID SECONDS]

#include "benchSoundServer.h"
#include "benchStats.h"
#include "linkedEspeakVoice.h"
#include "mainWindowAccess.h"
#include "shell/errors/messageBox.h"
#include "shell/mainwindow/frmMain.h"
#include "shell/startup/modMain.h"
#include "testHooks.h"
#include "voice/voiceChoice.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>

#include <signal.h>

#include <atomic>
#include <cstdio>
#include <cstring>
#include <map>
#include <mutex>
#include <vector>

namespace {

QElapsedTimer g_clock;

// Times a key from being posted to being handled by the focused widget.
class KeyWatch : public QObject
{
public:
    std::vector<double> delaysMs;
    qint64 postedNs = -1;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress && postedNs >= 0
            && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Shift) {
            delaysMs.push_back(double(g_clock.nsecsElapsed() - postedNs) / 1e6);
            postedNs = -1;
        }
        return false;
    }
};

} // namespace

int main(int argc, char *argv[])
{
    if (!Bench::onOwnSoundServer("scripts/bench-pace"))
        return 2;
    int rate = -10;
    int seconds = 120;
    long stopPid = 0;
    int stopSeconds = 0;
    for (int i = 1; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--rate") && i + 1 < argc)
            rate = std::atoi(argv[++i]);
        else if (!std::strcmp(argv[i], "--seconds") && i + 1 < argc)
            seconds = std::atoi(argv[++i]);
        else if (!std::strcmp(argv[i], "--stop") && i + 2 < argc) {
            stopPid = std::atol(argv[++i]);
            stopSeconds = std::atoi(argv[++i]);
        }
    }
    QApplication app(argc, argv);
    app.setQuitOnLastWindowClosed(false);
    g_clock.start();

    std::mutex lock;
    std::map<int, qint64> handedNs; // stream number -> first samples handed
    TestHooks::setVoiceFactory([&]() -> std::unique_ptr<ProgramVoice> {
        std::unique_ptr<LinkedEspeakVoice> voice = LinkedEspeakVoice::open();
        if (voice)
            voice->setAudioHandedHook([&](int stream) {
                const std::lock_guard<std::mutex> hold(lock);
                handedNs.emplace(stream, g_clock.nsecsElapsed());
            });
        return voice;
    });
    // Every run-time error box is answered at once.
    for (int i = 0; i < 10000; ++i)
        TestHooks::queueMessageBoxAnswer(QMessageBox::Ok);

    frmMain *form = modMain::Main();
    VoiceChoice::VoiceRate = rate;
    ui(form)->chkMakeVoiceCall->click();
    ui(form)->cboSec->setCurrentText(QStringLiteral("5"));
    ui(form)->chkAutoCall->click();

    // When each number was on the board, in the order drawn.
    std::vector<qint64> shownNs;
    int lastBalls = 0;
    // Read after each tick of the countdown, which runs before this.
    QObject::connect(ui(form)->Timer2, &QTimer::timeout, [&] {
        if (callRegister(form).BallCount != lastBalls) {
            lastBalls = callRegister(form).BallCount;
            shownNs.push_back(g_clock.nsecsElapsed());
        }
    });

    KeyWatch keys;
    app.installEventFilter(&keys);
    QTimer keyTimer;
    QObject::connect(&keyTimer, &QTimer::timeout, [&] {
        if (keys.postedNs >= 0)
            return;
        QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : form;
        keys.postedNs = g_clock.nsecsElapsed();
        QCoreApplication::postEvent(target, new QKeyEvent(QEvent::KeyPress, Qt::Key_Shift, Qt::NoModifier));
    });
    keyTimer.start(100);

    if (stopPid > 0) {
        QTimer::singleShot(20000, [&] { ::kill(pid_t(stopPid), SIGSTOP); });
        QTimer::singleShot(20000 + stopSeconds * 1000, [&] { ::kill(pid_t(stopPid), SIGCONT); });
    }
    QTimer::singleShot(seconds * 1000, &app, &QCoreApplication::quit);
    app.exec();

    // The first saying of the k-th draw is the stream handed first after it
    // was shown; sayings of one call are never handed before it is shown.
    std::vector<double> lagMs;
    int unspoken = 0;
    {
        const std::lock_guard<std::mutex> hold(lock);
        std::vector<std::pair<qint64, int>> handed;
        for (const auto &h : handedNs)
            handed.emplace_back(h.second, h.first);
        for (size_t k = 0; k < shownNs.size(); ++k) {
            const qint64 from = shownNs[k];
            const qint64 to = k + 1 < shownNs.size() ? shownNs[k + 1] : g_clock.nsecsElapsed();
            qint64 first = -1;
            for (const auto &h : handed) {
                if (h.first >= from && h.first < to) {
                    first = h.first;
                    break;
                }
            }
            if (first < 0)
                ++unspoken;
            else
                lagMs.push_back(double(first - from) / 1e6);
        }
    }
    std::printf("rate %d, auto-draw 5 s, %d s%s: %zu draws, %d without a saying before the next draw\n", rate, seconds,
                stopPid > 0 ? qPrintable(QStringLiteral(", server stopped %1 s").arg(stopSeconds)) : "", shownNs.size(),
                unspoken);
    const Bench::Stats lag = Bench::statsOf(lagMs);
    std::printf("  board to first saying: %s, max %.1f ms (goal <= 500 ms)\n", Bench::spread(lag, 1, "ms").c_str(),
                lag.max);
    const Bench::Stats key = Bench::statsOf(keys.delaysMs);
    // A key is handled within a tenth of a millisecond when nothing holds the window.
    std::printf("  key handled after: %s, 99th %.3f ms, max %.3f ms over %zu keys (goal <= 200 ms)\n",
                Bench::spread(key, 3, "ms").c_str(), key.p99, key.max, keys.delaysMs.size());
    std::fflush(stdout);
    _exit(0);
}
