// SPDX-License-Identifier: GPL-3.0-or-later
// A night's run: 5,000 random calls with Clear Board every 75, the players'
// display open on a screen of its own, and a card checked (typed, shown,
// closed) every 50 calls. The resident memory, the open descriptors and
// the threads are reported at the start, after the first game, in the
// middle and at the end. Goals: the memory at the end within 2 MB of its
// value after the first game; descriptors and threads back to their values
// at the start.
//
// Runs on the offscreen platform unless QT_QPA_PLATFORM says otherwise.
// Usage: soak_night [--calls N]   (default 5000)

#include "benchProgram.h"
#include "benchStats.h"
#include "cards/frmCheckCard.h"
#include "desktopScreen.h"
#include "display/frmDisplay.h"
#include "shell/errors/messageBox.h"
#include "shell/mainwindow/frmMain.h"
#include "testHooks.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <cstdio>

namespace {

struct Figures
{
    double residentMB;
    int descriptors;
    int threads;
};

int entriesOf(const char *folder)
{
    return int(QDir(QString::fromLatin1(folder)).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).size());
}

Figures figures()
{
    Bench::drain();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The listing of the descriptors holds one of its own while it reads.
    return {Bench::residentMB(), entriesOf("/proc/self/fd") - 1, entriesOf("/proc/self/task")};
}

void report(const char *when, int calls, const Figures &now)
{
    std::printf("%-22s %5d calls: %8.2f MB resident, %3d descriptors, %2d threads\n", when, calls, now.residentMB,
                now.descriptors, now.threads);
    std::fflush(stdout);
}

// A claimed card checked as the caller does it: Ctrl+K's window, the
// number typed into whatever has the keyboard, Enter, then Escape.
bool checkCard(frmMain &f, int number)
{
    ui(f)->mnuCheckCard->trigger();
    frmCheckCard *w = cardCheckWindow(&f);
    if (!w || !QTest::qWaitForWindowActive(w)) {
        std::fprintf(stderr, "the card check's window did not open\n");
        return false;
    }
    // The window gives its entry the keyboard once it is shown.
    const bool holds = QTest::qWaitFor(
        [w] { return QApplication::focusWidget() && QApplication::focusWidget()->window() == w; }, 60000);
    QWidget *entry = QApplication::focusWidget();
    if (!holds || !entry) {
        std::fprintf(stderr, "the card check's window does not hold the keyboard\n");
        return false;
    }
    QTest::keyClicks(entry, QString::number(number));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    Bench::drain();
    if (QWidget *shown = QApplication::focusWidget())
        QTest::keyClick(shown, Qt::Key_Escape);
    Bench::drain();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return !cardCheckWindow(&f);
}

} // namespace

int main(int argc, char *argv[])
{
    const int total = Bench::intOption(argc, argv, "--calls", 5000, 150);
    Bench::quietPlatformNotes();
    QTemporaryDir appData;
    Bench::prepareEnvironment(appData);
    useDeskAndPlayersScreens("1920", "1080");
    QApplication app(argc, argv);
    frmMain *f = Bench::startProgram(app);
    if (!f)
        return 1;
    Bench::activate(f, "the main window");
    ui(f)->mnuDisplay->trigger();
    if (!playersDisplay(f) || !QTest::qWaitForWindowExposed(playersDisplay(f))) {
        std::fprintf(stderr, "the players' display did not open\n");
        return 1;
    }
    Bench::activate(f, "the main window, after the display opened,");

    const Figures start = figures();
    report("at the start", 0, start);
    Figures firstGame {};
    int failedChecks = 0;
    for (int call = 1; call <= total; ++call) {
        ui(f)->cRandNum->click();
        Bench::drain();
        if (call % 50 == 0 && !checkCard(*f, call / 50 % 200 + 1))
            ++failedChecks;
        if (call % 75 == 0) {
            TestHooks::queueMessageBoxAnswer(QMessageBox::Yes);
            cmdClear_Click(f);
            Bench::drain();
        }
        if (call == 75) {
            firstGame = figures();
            report("after the first game", call, firstGame);
        } else if (call == total / 2) {
            report("in the middle", call, figures());
        }
    }
    const Figures end = figures();
    report("at the end", total, end);
    const double growth = end.residentMB - firstGame.residentMB;
    std::printf("memory since the first game: %+.2f MB; descriptors %+d, threads %+d since the start; "
                "cards not checked: %d\n",
                growth, end.descriptors - start.descriptors, end.threads - start.threads, failedChecks);
    const bool met = growth <= 2.0 && growth >= -2.0 && end.descriptors == start.descriptors
        && end.threads == start.threads && failedChecks == 0;
    std::printf("goal (within 2 MB of the first game, descriptors and threads as at the start): %s\n",
                met ? "met" : "NOT met");
    return met ? 0 : 2;
}
