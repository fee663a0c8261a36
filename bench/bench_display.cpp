// SPDX-License-Identifier: GPL-3.0-or-later
// What the players' display adds to a call: the Enter of a number typed at
// the keyboard, through the handler, until the main window and the display
// are both repainted and nothing is left waiting to be painted, against the
// same call with the display closed. Games alternate between the two, call
// by call the same numbers. Beside it, the memory the open display takes.
// Goals: a call with the display at most 1.6 times one without; the display
// open at most 10 MB above it closed.
//
// Screens on the offscreen platform: the desk 1600 x 1000, the display's
// screen 1920 x 1080 (or --display-screen WxH).
// Usage: bench_display [--games N] [--display-screen WxH]   (default 20 games a side)

#include "benchProgram.h"
#include "benchStats.h"
#include "desktopScreen.h"
#include "display/frmDisplay.h"
#include "shell/mainwindow/frmMain.h"
#include "shell/widgets/colors.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <numeric>
#include <random>
#include <vector>

using Bench::drain;
using Bench::print;
using Bench::stats;
using Bench::Stats;

namespace {

void setDisplay(frmMain &f, bool open)
{
    if (bool(playersDisplay(&f)) == open)
        return;
    ui(f)->mnuDisplay->trigger();
    if (open && !QTest::qWaitForWindowExposed(playersDisplay(&f)))
        std::fprintf(stderr, "the display was not exposed\n");
    drain();
    // A closed display is deleted later.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

int main(int argc, char *argv[])
{
    const int games = Bench::intOption(argc, argv, "--games", 20, 1);
    QByteArray displayScreen = "1920x1080";
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "--display-screen") == 0)
            displayScreen = argv[i + 1];
    }
    const QList<QByteArray> size = displayScreen.split('x');
    if (size.size() != 2) {
        std::fprintf(stderr, "--display-screen takes WIDTHxHEIGHT\n");
        return 2;
    }
    QTemporaryDir appData;
    Bench::prepareEnvironment(appData);
    useDeskAndPlayersScreens(size[0], size[1]);
    QApplication app(argc, argv);
    frmMain *f = Bench::startProgram(app);
    if (!f)
        return 1;
    Bench::activate(f, "the main window");

    std::mt19937 generator(20240611);
    std::array<qint16, 75> order {};
    std::iota(order.begin(), order.end(), qint16(1));
    std::vector<qint64> withoutNs, withNs;
    QElapsedTimer clock;
    clock.start();

    // One game of each kind to warm up. The memory is measured after the
    // first, with the display never opened, and after the second, with it
    // open for the first time; later games open and close it again, and the
    // heap may keep what a closed display gave back.
    double closedMb = 0;
    double openMb = 0;
    for (int game = 0; game <= 2 * games + 1; ++game) {
        const bool shown = game % 2 == 1;
        const bool warmUp = game < 2;
        if (game == 1)
            closedMb = Bench::residentMB();
        if (game == 2)
            openMb = Bench::residentMB();
        setDisplay(*f, shown);
        Bench::clearRegister(*f);
        drain();
        if (game % 2 == 0)
            std::shuffle(order.begin(), order.end(), generator);
        for (qint16 n : order) {
            QTest::keyClicks(ui(f)->Text1, QString::number(n));
            drain();
            const qint64 t0 = clock.nsecsElapsed();
            QTest::keyClick(ui(f)->Text1, Qt::Key_Return);
            drain();
            const qint64 t1 = clock.nsecsElapsed();
            if (callRegister(f).Called[size_t(n)] != 1
                || (shown && ui(playersDisplay(f))->m_state.numbers[size_t(n)] != Colors::Red)) {
                std::fprintf(stderr, "number %d was not called\n", n);
                return 1;
            }
            if (!warmUp)
                (shown ? withNs : withoutNs).push_back(t1 - t0);
        }
    }
    // The display open after all the games, and after the announcement
    // covered it.
    setDisplay(*f, true);
    const double lastMb = Bench::residentMB();
    QTest::mouseClick(ui(f)->cBingo, Qt::LeftButton);
    for (int i = 0; i < 14; ++i) {
        QTest::qWait(260);
        drain();
    }
    const double bingoMb = Bench::residentMB();

    const Stats without = stats(withoutNs);
    const Stats with = stats(withNs);
    const frmDisplay *d = playersDisplay(f);
    std::printf("%d calls a side (%d games of 75), platform %s, display %dx%d, board %.1f pt\n", int(withNs.size()),
                games, qPrintable(QGuiApplication::platformName()), d->width(), d->height(),
                ui(d)->m_layout.boardPoints);
    print("call, display closed", without);
    print("call, display open", with);
    const double ratio = with.median / without.median;
    Bench::printRatio("ratio open/closed (medians)", ratio, Bench::ratios(withNs, withoutNs), "<= 1.6");
    std::printf("the display's cost of a call       %.1f us (difference of the medians)\n",
                with.median - without.median);
    const double extraMb = openMb - closedMb;
    // The display may take its own window's backing store, four bytes a
    // pixel, and 3 MB more.
    const double storeMb
        = double(d->width()) * d->height() * d->devicePixelRatioF() * d->devicePixelRatioF() * 4 / (1024.0 * 1024.0);
    const double memoryGoalMb = storeMb + 3;
    std::printf("resident memory closed %.1f MB, open %.1f MB (+%.1f MB, goal <= %.1f: the backing store %.1f + 3)\n",
                closedMb, openMb, extraMb, memoryGoalMb, storeMb);
    std::printf("  after %d openings %.1f MB (+%.1f MB), with the announcement %.1f MB (+%.1f MB)\n", games + 1, lastMb,
                lastMb - closedMb, bingoMb, bingoMb - closedMb);
    const bool met = ratio <= 1.6 && extraMb <= memoryGoalMb;
    std::printf("goals %s\n", met ? "met" : "NOT met");
    std::fflush(stdout);
    std::_Exit(met ? 0 : 2);
}
