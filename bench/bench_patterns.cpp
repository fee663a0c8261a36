// SPDX-License-Identifier: GPL-3.0-or-later
// What the pattern animation costs.
//
// One tick: from Timer1's timer event, through the tick handler, until the
// card is repainted and nothing is left waiting to be painted. Beside it, in
// the same run and alternating tick by tick, 25 plain QWidgets standing where
// the cells stand get the same frames: each whose colour changes has its
// background colour set and is repainted: the least any card could do.
// Goal: a tick within 1.5 times the plain widgets.
//
// Idle CPU (--cpu SECONDS): the program with an animated pattern selected and
// nothing else happening, its event loop left to run; the process's user and
// system time over that span, as a share of one core. Goal: under 0.5%.
// With --cpu, --no-pattern measures the same span with no pattern selected.
//
// Runs on the offscreen platform unless QT_QPA_PLATFORM says otherwise.
// Usage: bench_patterns [--ticks N] [--pattern INDEX]      (default 2000 ticks of "Dbl Stamp")
//        bench_patterns --cpu SECONDS [--pattern INDEX] [--no-pattern]   (default "Nine Pack")

#include "benchProgram.h"
#include "benchStats.h"
#include "patterns/patternCatalogue.h"
#include "shell/mainwindow/frmMain.h"
#include "shell/widgets/colors.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFrame>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTimerEvent>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

using Cells = PatternCatalogue::Cells;

std::array<bool, 26> blackOf(const Cells &cells)
{
    std::array<bool, 26> black {};
    for (qint16 k : cells)
        black[size_t(k)] = true;
    return black;
}

// The 25 plain widgets, in a window of the card's frame's size.
class PlainCard
{
public:
    explicit PlainCard(const frmMain &f)
    {
        m_window.resize(ui(f)->Frame1->size());
        for (int k = 1; k <= 25; ++k) {
            auto *w = new QWidget(&m_window);
            w->setGeometry(ui(f)->tDemo[size_t(k)].geometry());
            w->setAutoFillBackground(true);
            m_cells[size_t(k)] = w;
            m_black[size_t(k)] = true;
            paint(k, false);
        }
        m_window.show();
    }
    QWidget &window() { return m_window; }

    void show(const Cells &frame)
    {
        const auto black = blackOf(frame);
        for (int k = 1; k <= 25; ++k)
            paint(k, black[size_t(k)]);
    }
    bool shows(const Cells &frame) const
    {
        const auto black = blackOf(frame);
        for (int k = 1; k <= 25; ++k) {
            if (m_cells[size_t(k)]->palette().color(QPalette::Window) != (black[size_t(k)] ? Qt::black : Qt::white))
                return false;
        }
        return true;
    }

private:
    void paint(int k, bool black)
    {
        if (m_black[size_t(k)] == black)
            return;
        m_black[size_t(k)] = black;
        QPalette p = m_cells[size_t(k)]->palette();
        p.setColor(QPalette::Window, black ? Qt::black : Qt::white);
        m_cells[size_t(k)]->setPalette(p);
    }

    QWidget m_window;
    std::array<QWidget *, 26> m_cells {};
    std::array<bool, 26> m_black {};
};

bool cardShows(const frmMain &f, const Cells &frame)
{
    const auto black = blackOf(frame);
    for (int k = 1; k <= 25; ++k) {
        if (ui(f)->tDemo[size_t(k)].BackColor() != (black[size_t(k)] ? Colors::Black : Colors::White))
            return false;
    }
    return true;
}

// The timer's own event, as the event loop delivers it at a tick.
void tick(QTimer *timer)
{
    QTimerEvent event(timer->timerId());
    QCoreApplication::sendEvent(timer, &event);
}

int tickBench(frmMain &f, int pattern, int ticks)
{
    const std::vector<Cells> *frames = PatternCatalogue::frames(pattern);
    PlainCard plain(f);
    if (!QTest::qWaitForWindowExposed(&plain.window())) {
        std::fprintf(stderr, "the plain widgets were not exposed\n");
        return 1;
    }
    QTest::mouseClick(ui(f)->cDemoButt[size_t(pattern)], Qt::LeftButton);
    Bench::drain();

    std::vector<qint64> tickNs, plainNs;
    QElapsedTimer clock;
    clock.start();
    const int warmUp = 2 * int(frames->size());
    for (int i = 0; i < warmUp + ticks; ++i) {
        const Cells &frame = (*frames)[size_t(i) % frames->size()];

        const qint64 t0 = clock.nsecsElapsed();
        tick(ui(f)->Timer1);
        repaintNow(&f);
        Bench::drain();
        const qint64 t1 = clock.nsecsElapsed();

        const qint64 p0 = clock.nsecsElapsed();
        plain.show(frame);
        Bench::drain();
        const qint64 p1 = clock.nsecsElapsed();

        if (!cardShows(f, frame) || !plain.shows(frame)) {
            std::fprintf(stderr, "tick %d did not show frame %d\n", i, int(size_t(i) % frames->size()) + 1);
            return 1;
        }
        if (i >= warmUp) {
            tickNs.push_back(t1 - t0);
            plainNs.push_back(p1 - p0);
        }
    }

    const Bench::Stats card = Bench::stats(tickNs);
    const Bench::Stats base = Bench::stats(plainNs);
    std::printf("%d ticks of \"%s\" (%d frames), platform %s\n", ticks, PatternCatalogue::pattern(pattern)->caption,
                int(frames->size()), qPrintable(QGuiApplication::platformName()));
    Bench::print("tick, timer to repainted card", card);
    Bench::print("25 plain QWidgets recolour+paint", base);
    Bench::printRatio("ratio tick/plain (medians)", card.median / base.median, Bench::ratios(tickNs, plainNs),
                      "<= 1.5");
    std::printf("goals %s\n", card.median / base.median <= 1.5 ? "met" : "NOT met");
    return 0;
}

int cpuBench(frmMain &f, int pattern, double seconds)
{
    int ticks = 0;
    QObject::connect(ui(f)->Timer1, &QTimer::timeout, [&ticks] { ++ticks; });
    if (pattern)
        QTest::mouseClick(ui(f)->cDemoButt[size_t(pattern)], Qt::LeftButton);
    Bench::drain();

    // Slices of two of the animation's ticks each.
    const Bench::CpuUse use = Bench::runAndMeasureCpu(seconds, 3);

    const QString selected = pattern ? QStringLiteral("\"%1\"").arg(PatternCatalogue::pattern(pattern)->caption)
                                     : QStringLiteral("no pattern");
    std::printf("%.1f s with %s selected, platform %s: %d ticks\n", use.elapsed, qPrintable(selected),
                qPrintable(QGuiApplication::platformName()), ticks);
    Bench::printCpu(use, "< 0.5%");
    if (pattern)
        std::printf("goals %s\n", use.percent() < 0.5 ? "met" : "NOT met");
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    int ticks = 2000;
    int pattern = 0;
    double cpu = 0;
    bool noPattern = false;
    for (int i = 1; i < argc; ++i) {
        const bool hasValue = i + 1 < argc;
        if (std::strcmp(argv[i], "--ticks") == 0 && hasValue)
            ticks = std::max(1, std::atoi(argv[++i]));
        else if (std::strcmp(argv[i], "--pattern") == 0 && hasValue)
            pattern = std::atoi(argv[++i]);
        else if (std::strcmp(argv[i], "--cpu") == 0 && hasValue)
            cpu = std::atof(argv[++i]);
        else if (std::strcmp(argv[i], "--no-pattern") == 0)
            noPattern = true;
    }
    if (pattern == 0)
        pattern = cpu > 0 ? 7 : 5;
    if (!PatternCatalogue::frames(pattern)) {
        std::fprintf(stderr, "pattern %d is not animated\n", pattern);
        return 2;
    }
    QTemporaryDir appData;
    Bench::prepareEnvironment(appData);
    QApplication app(argc, argv);
    frmMain *f = Bench::startProgram(app);
    if (!f)
        return 1;
    const int status = cpu > 0 ? cpuBench(*f, noPattern ? 0 : pattern, cpu) : tickBench(*f, pattern, ticks);
    std::fflush(stdout);
    // The window's own closing step would write settings; none are wanted.
    std::_Exit(status);
}
