// SPDX-License-Identifier: GPL-3.0-or-later
// What one call costs the caller: a click on a number button, through the
// handler, until the board, the current and past numbers, the count and the
// button are repainted and nothing is left waiting to be painted. Beside it,
// in the same run and alternating call by call, a plain QTextEdit of the
// board's size and font holding the same text gets the same 75 cells
// recoloured (one edit block, each cell selected and its foreground set) and
// is repainted: the least any board could do per call.
// Goals: a call under 1 ms, and within 3 times the plain recolour.
//
// Runs on the offscreen platform unless QT_QPA_PLATFORM says otherwise.
// Usage: bench_call [--games N]   (75 calls a game; default 20, one more to warm up)

#include "benchProgram.h"
#include "benchStats.h"
#include "shell/mainwindow/frmMain.h"
#include "shell/widgets/richTextView.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>

#include <algorithm>
#include <array>
#include <cstdio>
#include <numeric>
#include <random>
#include <vector>

using Bench::drain;
using Bench::print;
using Bench::stats;
using Bench::Stats;

namespace {

QString plainBoardText()
{
    QString text;
    for (int n = 1; n <= 75; ++n) {
        text += QStringLiteral("%1").arg(n, 3);
        if (n % 15 == 0 && n < 75)
            text += QStringLiteral("\n\n");
    }
    return text;
}

// In a QTextDocument a line break is one character, not the two of CR LF.
int plainCellPosition(int n)
{
    return 3 * (n - 1) + 2 * ((n - 1) / 15);
}

void recolourPlain(QTextEdit &edit, const std::array<bool, 76> &called)
{
    QTextCharFormat red;
    red.setForeground(QColor(Qt::red));
    QTextCharFormat black;
    black.setForeground(QColor(Qt::black));
    QTextCursor c(edit.document());
    c.beginEditBlock();
    for (int n = 1; n <= 75; ++n) {
        c.setPosition(plainCellPosition(n));
        c.setPosition(plainCellPosition(n) + 3, QTextCursor::KeepAnchor);
        c.mergeCharFormat(called[size_t(n)] ? red : black);
    }
    c.endEditBlock();
    edit.viewport()->repaint();
}

QColor cellColour(QTextDocument *doc, int n)
{
    QTextCursor c(doc);
    // The format left of position p + 1 is that of the cell's first character.
    c.setPosition(plainCellPosition(n) + 1);
    return c.charFormat().foreground().color();
}

} // namespace

int main(int argc, char *argv[])
{
    const int games = Bench::intOption(argc, argv, "--games", 20, 1);
    QTemporaryDir appData;
    Bench::prepareEnvironment(appData);
    QApplication app(argc, argv);
    frmMain *f = Bench::startProgram(app);
    if (!f)
        return 1;

    QTextEdit plain;
    // Like the board, no scroll bars: the same area of text is painted.
    plain.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    plain.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    plain.setFont(ui(f)->RTB2->font());
    plain.setPlainText(plainBoardText());
    plain.resize(ui(f)->RTB2->size());
    plain.show();
    if (!QTest::qWaitForWindowExposed(&plain)) {
        std::fprintf(stderr, "the plain view was not exposed\n");
        return 1;
    }
    if (plain.toPlainText() != ui(f)->RTB2->document()->toPlainText()) {
        std::fprintf(stderr, "the plain view does not hold the board's text\n");
        return 1;
    }
    drain();

    std::mt19937 generator(20240611);
    std::array<qint16, 75> order {};
    std::iota(order.begin(), order.end(), qint16(1));
    std::array<bool, 76> plainCalled {};

    std::vector<qint64> clickNs, callNs, plainNs;
    QElapsedTimer clock;
    clock.start();
    for (int game = 0; game <= games; ++game) {
        const bool warmUp = game == 0;
        Bench::clearRegister(*f);
        plainCalled.fill(false);
        recolourPlain(plain, plainCalled);
        drain();
        std::shuffle(order.begin(), order.end(), generator);

        for (qint16 n : order) {
            const qint64 t0 = clock.nsecsElapsed();
            clickElement(ui(f)->cButt[size_t(n)]);
            const qint64 t1 = clock.nsecsElapsed();
            drain();
            const qint64 t2 = clock.nsecsElapsed();

            plainCalled[size_t(n)] = true;
            const qint64 p0 = clock.nsecsElapsed();
            recolourPlain(plain, plainCalled);
            drain();
            const qint64 p1 = clock.nsecsElapsed();

            if (callRegister(f).Called[size_t(n)] != 1 || cellColour(ui(f)->RTB2->document(), n) != QColor(Qt::red)
                || cellColour(plain.document(), n) != QColor(Qt::red)) {
                std::fprintf(stderr, "number %d was not marked\n", n);
                return 1;
            }
            if (!warmUp) {
                clickNs.push_back(t1 - t0);
                callNs.push_back(t2 - t0);
                plainNs.push_back(p1 - p0);
            }
        }
    }

    const Stats call = stats(callNs);
    const Stats click = stats(clickNs);
    const Stats base = stats(plainNs);
    std::printf("%d calls (%d games of 75), platform %s\n", int(callNs.size()), games,
                qPrintable(QGuiApplication::platformName()));
    print("call, click to all painted", call);
    print("  of which click handler", click);
    print("plain QTextEdit recolour+paint", base);
    std::printf("ratio call/plain (medians)         %.2f   goal <= 3\n", call.median / base.median);
    std::printf("call median                        %.1f us   goal < 1000 us\n", call.median);
    const bool met = call.median < 1000.0 && call.median / base.median <= 3.0;
    std::printf("goals %s\n", met ? "met" : "NOT met");
    std::fflush(stdout);
    // The window's own closing step would write settings; none are wanted.
    std::_Exit(0);
}
