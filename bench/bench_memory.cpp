// SPDX-License-Identifier: GPL-3.0-or-later
// The memory the program keeps over a long evening: the resident size after
// a warm-up of 100 announcements, then after 500 and 1,000 announcements
// opened (the Bingo button), flashed through one colour cycle and closed,
// with a call and a redrawn board between announcements (the board cleared
// every 60 calls); taken every 100 announcements, for the spread of the
// growth. Then the undo steps any rich-text view keeps. Goals: the
// resident size grows by less than 1 MB from 100 to 1,000 announcements, and
// no view keeps an undo step.
//
// Runs on the offscreen platform unless QT_QPA_PLATFORM says otherwise.
// Usage: bench_memory [--announcements N]   (default 1000)

#include "announce/frmBingo.h"
#include "benchProgram.h"
#include "benchStats.h"
#include "shell/errors/messageBox.h"
#include "shell/widgets/richTextView.h"
#include "testHooks.h"

#include <QMessageBox>
#include <QPushButton>
#include <QTextDocument>

#include <vector>

int main(int argc, char *argv[])
{
    const int total = Bench::intOption(argc, argv, "--announcements", 1000, 200);
    Bench::quietPlatformNotes();
    QTemporaryDir appData;
    Bench::prepareEnvironment(appData);
    QApplication app(argc, argv);
    frmMain *f = Bench::startProgram(app);
    if (!f)
        return 1;

    int calls = 0;
    const auto announce = [&] {
        cButt_Click(f, qint16(calls % 60 + 1));
        if (++calls % 60 == 0) {
            TestHooks::queueMessageBoxAnswer(QMessageBox::Yes);
            cmdClear_Click(f);
        }
        cBingo_Click(f);
        frmBingo *b = bingoWindow(f);
        for (int tick = 0; tick < 12; ++tick) {
            b->Timer1_Timer();
            ui(b)->RTB1->Refresh();
        }
        b->close();
        QCoreApplication::processEvents();
    };

    for (int i = 0; i < 100; ++i)
        announce();
    const double warm = Bench::residentMB();
    std::printf("after %4d announcements: %7.2f MB resident\n", 100, warm);
    // Taken every 100 announcements: the growth from one to the next gives
    // the spread.
    std::vector<double> growth;
    double last = warm;
    for (int i = 100; i < total; ++i) {
        announce();
        if ((i + 1) % 100 == 0 || i + 1 == total) {
            const double now = Bench::residentMB();
            growth.push_back(now - last);
            last = now;
            if (i + 1 == 500)
                std::printf("after %4d announcements: %7.2f MB resident (+%.2f MB)\n", 500, now, now - warm);
        }
    }
    const double end = last;
    std::printf("after %4d announcements: %7.2f MB resident (+%.2f MB)\n", total, end, end - warm);
    std::printf("growth a hundred announcements, %d hundreds: %s\n", int(growth.size()),
                Bench::spread(Bench::statsOf(growth), 3, "MB").c_str());

    // The announcement is the main window's child: its view is among these.
    int undoSteps = 0;
    for (RichTextView *view : f->findChildren<RichTextView *>())
        undoSteps += view->document()->availableUndoSteps() + (view->document()->isUndoRedoEnabled() ? 1 : 0);
    std::printf("undo steps kept (or views keeping them): %d\n", undoSteps);
    const bool met = end - warm < 1.0 && undoSteps == 0;
    std::printf("goal (< 1 MB from 100 to %d, no undo): %s\n", total, met ? "met" : "NOT met");
    return met ? 0 : 2;
}
