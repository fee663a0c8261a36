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
#include "benchProgram.h"
#include "benchStats.h"
#include "mainWindowAccess.h"
#include "shell/mainwindow/frmMain.h"
#include "shell/widgets/colors.h"
#include "shell/widgets/richTextView.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>

#include <cstdio>
#include <vector>

namespace {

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

} // namespace

int main(int argc, char *argv[])
{
    const int cycles = Bench::intOption(argc, argv, "--cycles", 40, 1);
    const int seconds = Bench::intOption(argc, argv, "--seconds", 30, 1);
    QTemporaryDir appData;
    Bench::prepareEnvironment(appData);
    QApplication app(argc, argv);
    frmMain *f = Bench::startProgram(app);
    if (!f)
        return 1;

    cBingo_Click(f);
    frmBingo *bingo = bingoWindow(f);
    if (!bingo || !QTest::qWaitForWindowExposed(bingo)) {
        std::fprintf(stderr, "the announcement was not exposed\n");
        return 1;
    }
    // The ticks are run one by one here.
    ui(bingo)->Timer1->stop();

    QTextEdit plain;
    plain.setWindowFlags(Qt::FramelessWindowHint);
    plain.setFrameStyle(QFrame::NoFrame);
    plain.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    plain.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    plain.setReadOnly(true);
    plain.document()->setDocumentMargin(ui(bingo)->RTB1->document()->documentMargin());
    plain.setFont(ui(bingo)->RTB1->font());
    plain.resize(bingo->size());
    openPlain(plain);
    plain.show();
    if (!QTest::qWaitForWindowExposed(&plain)) {
        std::fprintf(stderr, "the plain view was not exposed\n");
        return 1;
    }
    Bench::drain();

    BingoFlash::State plainState = bingoFlash(f);
    std::vector<qint64> tickNs, plainNs;
    QElapsedTimer clock;
    clock.start();
    const int warmUp = 12;
    for (int i = 0; i < warmUp + 12 * cycles; ++i) {
        const qint64 t0 = clock.nsecsElapsed();
        bingo->Timer1_Timer();
        Bench::drain();
        const qint64 t1 = clock.nsecsElapsed();

        const qint64 p0 = clock.nsecsElapsed();
        tickPlain(plain, plainState);
        plain.viewport()->repaint();
        Bench::drain();
        const qint64 p1 = clock.nsecsElapsed();

        if (wordColour(ui(bingo)->RTB1->document()) != wordColour(plain.document())) {
            std::fprintf(stderr, "tick %d: the two views differ\n", i);
            return 1;
        }
        if (i >= warmUp) {
            tickNs.push_back(t1 - t0);
            plainNs.push_back(p1 - p0);
        }
    }
    plain.hide();

    const Bench::Stats tick = Bench::stats(tickNs);
    const Bench::Stats base = Bench::stats(plainNs);
    std::printf("%d ticks (%d cycles of 12), window %dx%d, platform %s\n", int(tickNs.size()), cycles, bingo->width(),
                bingo->height(), qPrintable(QGuiApplication::platformName()));
    // In milliseconds: the announcement's goal is an absolute one.
    Bench::print("announcement tick to painted", tick, "ms", 1e-3, 3);
    Bench::print("plain QTextEdit same change+paint", base, "ms", 1e-3, 3);
    const double ratio = tick.median / base.median;
    Bench::printRatio("ratio tick/plain (medians)", ratio, Bench::ratios(tickNs, plainNs), "<= 1.5");
    std::printf("%-34s %.3f ms   goal < 8 ms\n", "tick median", tick.median / 1e3);

    // The run as a hall sees it: drawing every 5 seconds behind the
    // flashing announcement. The Bingo button resumes a paused draw.
    QWidget *hidden = bingo;
    hidden->close();
    ui(f)->cboSec->setCurrentText(QStringLiteral("5"));
    ui(f)->chkAutoCall->click();
    ui(f)->cPause->click();
    cBingo_Click(f);
    int flashes = 0;
    QObject::connect(ui(bingo)->Timer1, &QTimer::timeout, [&flashes] { ++flashes; });
    const qint16 callsBefore = callRegister(f).BallCount;
    if (!ui(f)->Timer2->isActive() || !ui(bingo)->Timer1->isActive()) {
        std::fprintf(stderr, "auto-draw or the flashing is not running\n");
        return 1;
    }
    // Slices of one draw interval each.
    const Bench::CpuUse use = Bench::runAndMeasureCpu(seconds, 5);
    const double percent = use.percent();
    std::printf("%.1f s with auto-draw at 5 s and the announcement flashing: %d draws, %d flash ticks\n", use.elapsed,
                int(callRegister(f).BallCount - callsBefore), flashes);
    Bench::printCpu(use, "< 2%");

    const bool met = tick.median < 8000.0 && ratio <= 1.5 && percent < 2.0;
    std::printf("goals %s\n", met ? "met" : "NOT met");
    std::fflush(stdout);
    // The window's own closing step would write settings; none are wanted.
    std::_Exit(0);
}
