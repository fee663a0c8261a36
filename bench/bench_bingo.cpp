// SPDX-License-Identifier: GPL-3.0-or-later
// What the bingo announcement costs. First, one flash tick: from the timer's
// handler until the announcement is repainted and nothing is left waiting
// to be painted, beside a plain QTextEdit of the same size and font holding
// the same text, changed the same way (the line break's size, the word's
// alignment, size and colour, in one edit) and repainted, alternating tick
// by tick through the flash cycle. Goals: a tick within 1.5 times the plain
// view and under 8 ms.
// Second, the CPU the program uses (getrusage, user + system) over a stretch
// of wall time with auto-draw running every 5 seconds and the announcement
// flashing over the main window. Goal: under 2% of one core.
//
// Runs on the offscreen platform unless QT_QPA_PLATFORM says otherwise.
// Usage: bench_bingo [--cycles N] [--seconds S]   (12 ticks a cycle; default 40 cycles, 30 s)

#include "announce/bingoFlash.h"
#include "announce/frmBingo.h"
#include "mainWindowAccess.h"
#include "shell/mainwindow/frmMain.h"
#include "shell/startup/modMain.h"
#include "shell/widgets/colors.h"
#include "shell/widgets/richTextView.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <numeric>
#include <vector>

namespace {

struct Stats
{
    double median, mean, p90, max;
};

Stats stats(std::vector<qint64> ns)
{
    std::sort(ns.begin(), ns.end());
    const size_t n = ns.size();
    const double median = n % 2 ? double(ns[n / 2]) : (ns[n / 2 - 1] + ns[n / 2]) / 2.0;
    const double mean = std::accumulate(ns.begin(), ns.end(), 0.0) / double(n);
    return {median / 1e6, mean / 1e6, double(ns[std::min(n - 1, n * 9 / 10)]) / 1e6, double(ns.back()) / 1e6};
}

void print(const char *name, const Stats &s)
{
    std::printf("%-34s median %7.3f ms  mean %7.3f ms  p90 %7.3f ms  max %7.3f ms\n", name, s.median, s.mean, s.p90,
                s.max);
}

void drain()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

// The plain view's tick: the same changes as the announcement's, made
// straight on the document (a line break is one character there).
void tickPlain(QTextEdit &edit, BingoFlash::State &state)
{
    QTextCursor c(edit.document());
    c.beginEditBlock();
    QTextCharFormat lineBreak;
    lineBreak.setFontPointSize(BingoFlash::lineBreakPoints);
    c.setPosition(0);
    c.setPosition(1, QTextCursor::KeepAnchor);
    c.mergeCharFormat(lineBreak);
    c.setPosition(0);
    c.mergeBlockCharFormat(lineBreak);
    c.setPosition(1);
    c.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
    QTextBlockFormat centre;
    centre.setAlignment(Qt::AlignHCenter);
    c.mergeBlockFormat(centre);
    const BingoFlash::Change change = BingoFlash::tick(state);
    QTextCharFormat word;
    if (change.points)
        word.setFontPointSize(*change.points);
    if (change.color)
        word.setForeground(Colors::toQColor(*change.color));
    c.mergeCharFormat(word);
    c.endEditBlock();
}

void openPlain(QTextEdit &edit)
{
    edit.setPlainText(QStringLiteral("\nBINGO"));
    QTextCursor c(edit.document());
    c.setPosition(1);
    c.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
    QTextCharFormat word;
    word.setFontPointSize(BingoFlash::openingPoints);
    word.setForeground(Colors::toQColor(BingoFlash::openingColor));
    c.mergeCharFormat(word);
    QTextBlockFormat centre;
    centre.setAlignment(Qt::AlignHCenter);
    c.mergeBlockFormat(centre);
}

QColor wordColour(QTextDocument *doc)
{
    QTextCursor c(doc);
    c.setPosition(3);
    return c.charFormat().foreground().color();
}

double cpuSeconds()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec)
        + double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

} // namespace

int main(int argc, char *argv[])
{
    int cycles = 40;
    int seconds = 30;
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "--cycles") == 0)
            cycles = std::max(1, std::atoi(argv[i + 1]));
        if (std::strcmp(argv[i], "--seconds") == 0)
            seconds = std::max(1, std::atoi(argv[i + 1]));
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir appData;
    qputenv("AppData", appData.path().toUtf8());

    QApplication app(argc, argv);
    app.setQuitOnLastWindowClosed(false);
    frmMain *f = modMain::Main();
    if (!QTest::qWaitForWindowExposed(f)) {
        std::fprintf(stderr, "the main window was not exposed\n");
        return 1;
    }
    if (ui(f)->chkMakeVoiceCall->isChecked()) {
        std::fprintf(stderr, "speech is on; the draws would include the voice\n");
        return 1;
    }

    f->cBingo_Click();
    frmBingo *bingo = f->bingoWindow();
    if (!bingo || !QTest::qWaitForWindowExposed(bingo)) {
        std::fprintf(stderr, "the announcement was not exposed\n");
        return 1;
    }
    // The ticks are run one by one here.
    bingo->Timer1->stop();

    QTextEdit plain;
    plain.setWindowFlags(Qt::FramelessWindowHint);
    plain.setFrameStyle(QFrame::NoFrame);
    plain.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    plain.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    plain.setReadOnly(true);
    plain.document()->setDocumentMargin(bingo->RTB1->document()->documentMargin());
    plain.setFont(bingo->RTB1->font());
    plain.resize(bingo->size());
    openPlain(plain);
    plain.show();
    if (!QTest::qWaitForWindowExposed(&plain)) {
        std::fprintf(stderr, "the plain view was not exposed\n");
        return 1;
    }
    drain();

    BingoFlash::State plainState = bingoFlash(f);
    std::vector<qint64> tickNs, plainNs;
    QElapsedTimer clock;
    clock.start();
    const int warmUp = 12;
    for (int i = 0; i < warmUp + 12 * cycles; ++i) {
        const qint64 t0 = clock.nsecsElapsed();
        bingo->Timer1_Timer();
        drain();
        const qint64 t1 = clock.nsecsElapsed();

        const qint64 p0 = clock.nsecsElapsed();
        tickPlain(plain, plainState);
        plain.viewport()->repaint();
        drain();
        const qint64 p1 = clock.nsecsElapsed();

        if (wordColour(bingo->RTB1->document()) != wordColour(plain.document())) {
            std::fprintf(stderr, "tick %d: the two views differ\n", i);
            return 1;
        }
        if (i >= warmUp) {
            tickNs.push_back(t1 - t0);
            plainNs.push_back(p1 - p0);
        }
    }
    plain.hide();

    const Stats tick = stats(tickNs);
    const Stats base = stats(plainNs);
    std::printf("%d ticks (%d cycles of 12), window %dx%d, platform %s\n", int(tickNs.size()), cycles, bingo->width(),
                bingo->height(), qPrintable(QGuiApplication::platformName()));
    print("announcement tick to painted", tick);
    print("plain QTextEdit same change+paint", base);
    const double ratio = tick.median / base.median;
    std::printf("ratio tick/plain (medians)         %.2f   goal <= 1.5\n", ratio);
    std::printf("tick median                        %.3f ms   goal < 8 ms\n", tick.median);

    // The run as a hall sees it: drawing every 5 seconds behind the
    // flashing announcement. The Bingo button resumes a paused draw.
    QWidget *hidden = bingo;
    hidden->close();
    ui(f)->cboSec->setCurrentText(QStringLiteral("5"));
    ui(f)->chkAutoCall->click();
    ui(f)->cPause->click();
    f->cBingo_Click();
    int flashes = 0;
    QObject::connect(bingo->Timer1, &QTimer::timeout, [&flashes] { ++flashes; });
    const qint16 callsBefore = callRegister(f).BallCount;
    if (!ui(f)->Timer2->isActive() || !bingo->Timer1->isActive()) {
        std::fprintf(stderr, "auto-draw or the flashing is not running\n");
        return 1;
    }
    QEventLoop loop;
    QTimer::singleShot(seconds * 1000, &loop, &QEventLoop::quit);
    QElapsedTimer wall;
    const double cpu0 = cpuSeconds();
    wall.start();
    loop.exec();
    const double cpu = cpuSeconds() - cpu0;
    const double elapsed = double(wall.nsecsElapsed()) / 1e9;
    const double percent = 100.0 * cpu / elapsed;
    std::printf("%.1f s with auto-draw at 5 s and the announcement flashing: %d draws, %d flash ticks\n", elapsed,
                int(callRegister(f).BallCount - callsBefore), flashes);
    std::printf("CPU %.3f s = %.2f%% of one core   goal < 2%%\n", cpu, percent);

    const bool met = tick.median < 8.0 && ratio <= 1.5 && percent < 2.0;
    std::printf("goals %s\n", met ? "met" : "NOT met");
    std::fflush(stdout);
    // The window's own closing step would write settings; none are wanted.
    std::_Exit(0);
}
