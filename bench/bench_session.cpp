// SPDX-License-Identifier: GPL-3.0-or-later
// A caller's night in one run: the program started as main() starts it, on
// the X server of the script that runs it (scripts/bench-session), and
// worked through its real window by the X server's own input (xdotool) from
// a thread of this harness: calls typed at the keyboard, spoken calls, the
// players' display opened and called at, Bingo, Check Card, Voice Options, Help
// and its printer dialog, Print Cards' printer dialog and Clear Board.
//
// A probe on the GUI thread's event loop (around the poll of its main
// context, so nested loops of modal boxes are measured too) times every
// stretch between two waits: each one over 16 ms is printed with the
// operation it followed, its wall time and the GUI thread's CPU time in it,
// which tells work apart from the thread waiting for the processor. The
// start-up, from main() to the end of the first frame, is printed apart.
//
// Usage: bench_session [--calls N]   (typed calls each way, default 15)
// Prints "gap OPERATION WALL_MS CPU_MS" lines, then "startup_ms", "gaps"
// and "worst" lines that the script reads.

#include "benchProgram.h"
#include "cards/frmPrintCards.h"
#include "display/frmDisplay.h"
#include "loopProbe.h"
#include "shell/help/frmHelp.h"
#include "shell/startup/modMain.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>

#include <algorithm>
#include <array>
#include <cstdio>
#include <functional>
#include <numeric>
#include <random>
#include <string>
#include <vector>

using Bench::Gap;
using Bench::LoopProbe;
using Bench::monotonicNs;
using Bench::onGui;
using Bench::settle;
using Bench::waitFor;
using Bench::xdotool;

namespace {

// Sees the main window's first paint.
class FirstPaint : public QObject
{
protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && watched->isWidgetType()
            && static_cast<QWidget *>(watched)->window()->inherits("frmMain")) {
            LoopProbe::firstPaintSeen();
            qApp->removeEventFilter(this);
        }
        return false;
    }
};

// Works the window from its own thread, as a caller at the keyboard and
// mouse would, through the X server.
class Caller
{
public:
    explicit Caller(int calls)
        : m_calls(calls)
    { }

    // Runs the night; the exit status of the benchmark.
    int run()
    {
        if (!waitFor("the main window", [] { return mainWindow() && mainWindow()->isActiveWindow(); }))
            return 1;
        settle();
        std::mt19937 generator(20270104);
        std::array<int, 75> order {};
        std::iota(order.begin(), order.end(), 1);
        std::shuffle(order.begin(), order.end(), generator);
        size_t next = 0;
        const auto callSome = [&](const std::string &name, int count) {
            for (int i = 0; i < count && next < order.size(); ++i) {
                if (!call(name, order[next++]))
                    return false;
            }
            return true;
        };

        bool ok = callSome("call", m_calls);
        // Speech, into the script's own null sink: the voice module is loaded
        // as the box is ticked, and the first call is spoken.
        const auto voiceBox = [] { return center(ui(mainWindow())->chkMakeVoiceCall); };
        ok = ok && click("tick Make Voice Calls", voiceBox) && waitFor("Make Voice Calls ticked, with a voice", [] {
                 return ui(mainWindow())->chkMakeVoiceCall->isChecked() && MainWindowAccess::voice(mainWindow());
             });
        settle();
        ok = ok && callSome("first spoken call", 1) && callSome("spoken call", 2)
            && waitFor("no error box", [] { return !activeOf("QMessageBox"); });
        ok = ok && click("untick Make Voice Calls", voiceBox)
            && waitFor("Make Voice Calls unticked", [] { return !ui(mainWindow())->chkMakeVoiceCall->isChecked(); });
        settle();
        ok = ok && chooseMenu("open Players' Display", "File", "Players' Display")
            && waitFor("the players' display", [] { return display() && display()->isVisible(); });
        settle();
        ok = ok && callSome("call, display open", m_calls);
        // On the one screen the display covers the main window and takes
        // the keyboard: Escape closes it.
        ok = ok && key("close Players' Display", "Escape")
            && waitFor("the display closed", [] { return !display() || !display()->isVisible(); });
        settle();
        ok = ok && click("Bingo", [] { return center(ui(mainWindow())->cBingo); })
            && waitFor("the announcement", [] { return bingo() && bingo()->isVisible(); });
        settle();
        ok = ok && key("close Bingo", "Escape") && waitFor("the announcement closed", [] { return !anyBingo(); });
        settle();
        ok = ok && key("Check Card", "ctrl+k")
            && waitFor("the check window", [] { return check() && check()->isVisible(); });
        settle();
        ok = ok && key("close Check Card", "Escape")
            && waitFor("the check closed", [] { return !check() || !check()->isVisible(); });
        settle();
        ok = ok && chooseMenu("Voice Options", "File", "Voice Options")
            && waitFor("Voice Options", [] { return voices() && voices()->isVisible(); });
        settle();
        ok = ok && key("close Voice Options", "Escape")
            && waitFor("Voice Options closed", [] { return !voices() || !voices()->isVisible(); });
        settle();
        ok = ok && chooseMenu("Help", "Help", "Help")
            && waitFor("the help", [] { return help() && help()->isVisible(); });
        settle();
        // "Print" stands on the help window's own menu bar.
        ok = ok
            && click("open the help's printer dialog",
                     [] {
                         const QMenuBar *bar = help()->menuBar();
                         for (QAction *a : bar->actions()) {
                             if (a->text() == QStringLiteral("Print"))
                                 return bar->mapToGlobal(bar->actionGeometry(a).center());
                         }
                         return QPoint();
                     })
            && waitFor("the help's printer dialog", [] { return activeOf("QPrintDialog"); });
        settle();
        ok = ok && key("cancel the help's printer dialog", "Escape")
            && waitFor("the help's printer dialog closed", [] { return !activeOf("QPrintDialog"); });
        settle();
        // The keyboard goes back to the main window, not the help's: a click
        // on the help's text gives it back.
        ok = ok && click("click the help", [] { return center(help()->centralWidget()); })
            && waitFor("the help active", [] { return help()->isActiveWindow(); });
        settle();
        ok = ok && key("close Help", "Escape")
            && waitFor("the help closed", [] { return !help() || !help()->isVisible(); });
        settle();
        ok = ok && chooseMenu("Print Cards", "File", "Print Cards...")
            && waitFor("Print Cards", [] { return activeOf("frmPrintCards"); });
        settle();
        ok = ok
            && click("open the printer dialog",
                     [] {
                         auto *print = activeOf("frmPrintCards");
                         for (auto *button : print->findChildren<QPushButton *>()) {
                             if (button->text() == QStringLiteral("&Print..."))
                                 return center(button);
                         }
                         return QPoint();
                     })
            && waitFor("the printer dialog", [] { return activeOf("QPrintDialog"); });
        settle();
        ok = ok && key("cancel the printer dialog", "Escape")
            && waitFor("the printer dialog closed", [] { return !activeOf("QPrintDialog"); });
        settle();
        ok = ok && key("close Print Cards", "Escape") && waitFor("Print Cards closed", [] {
                 return !activeOf("frmPrintCards") && mainWindow()->isActiveWindow();
             });
        settle();
        ok = ok && click("Clear Board", [] { return center(ui(mainWindow())->cmdClear); })
            && waitFor("the question", [] { return activeOf("QMessageBox"); });
        settle();
        ok = ok && key("Clear Board: Yes", "y")
            && waitFor("the board cleared", [] { return callRegister(mainWindow()).BallCount == 0; });
        settle();
        ok = ok && callSome("call after Clear Board", m_calls);
        return ok ? 0 : 1;
    }

private:
    static frmMain *mainWindow()
    {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (auto *f = qobject_cast<frmMain *>(w))
                return f;
        }
        return nullptr;
    }
    static frmDisplay *display() { return playersDisplay(mainWindow()); }
    static frmBingo *bingo() { return bingoWindow(mainWindow()); }
    static bool anyBingo() { return bingo() && bingo()->isVisible(); }
    static frmCheckCard *check() { return cardCheckWindow(mainWindow()); }
    static frmVoices *voices() { return voiceWindow(mainWindow()); }
    static frmHelp *help() { return helpWindow(mainWindow()); }
    // A shown window of that class; the printer dialog's among them, whose
    // module the program loads itself.
    static QWidget *activeOf(const char *className)
    {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (w->inherits(className) && w->isVisible())
                return w;
        }
        return nullptr;
    }
    static QPoint center(const QWidget *w) { return w->mapToGlobal(w->rect().center()); }

    static bool key(const std::string &name, const std::string &keys)
    {
        LoopProbe::setOperation(name);
        return xdotool({"key", "--clearmodifiers", keys});
    }

    static bool click(const std::string &name, const std::function<QPoint()> &where)
    {
        const QPoint at = onGui([&] { return where(); });
        if (at.isNull())
            return false;
        LoopProbe::setOperation(name);
        return xdotool({"mousemove", "--sync", std::to_string(at.x()), std::to_string(at.y()), "click", "1"});
    }

    // The menu by its title on the menu bar, then its item, both clicked.
    static bool chooseMenu(const std::string &name, const char *menuTitle, const char *itemText)
    {
        QMenu *menu = nullptr;
        if (!click("open the " + std::string(menuTitle) + " menu", [&] {
                for (QAction *a : mainWindow()->menuBar()->actions()) {
                    if (a->text() == QLatin1String(menuTitle)) {
                        menu = a->menu();
                        const QRect r = mainWindow()->menuBar()->actionGeometry(a);
                        return mainWindow()->menuBar()->mapToGlobal(r.center());
                    }
                }
                return QPoint();
            }))
            return false;
        if (!waitFor(menuTitle, [&] { return menu->isVisible(); }))
            return false;
        settle();
        return click(name, [&] {
            for (QAction *a : menu->actions()) {
                if (a->text() == QLatin1String(itemText))
                    return menu->mapToGlobal(menu->actionGeometry(a).center());
            }
            return QPoint();
        });
    }

    bool call(const std::string &name, int n)
    {
        const int before = onGui([] { return int(callRegister(mainWindow()).BallCount); });
        LoopProbe::setOperation("typing " + std::to_string(n));
        if (!xdotool({"type", "--delay", "20", std::to_string(n)}))
            return false;
        settle();
        LoopProbe::setOperation(name);
        if (!xdotool({"key", "Return"}))
            return false;
        const bool done = waitFor("the call", [&] { return int(callRegister(mainWindow()).BallCount) == before + 1; });
        settle();
        return done;
    }

    int m_calls;
};

} // namespace

int main(int argc, char *argv[])
{
    const qint64 started = monotonicNs();
    const int calls = Bench::intOption(argc, argv, "--calls", 15, 1);
    QTemporaryDir appData;
    qputenv("AppData", appData.path().toUtf8());
    if (qEnvironmentVariableIsEmpty("DISPLAY")) {
        std::fprintf(stderr, "run it through scripts/bench-session, which starts an X server of its own\n");
        return 1;
    }
    qputenv("QT_QPA_PLATFORM", "xcb");

    QApplication app(argc, argv);
    app.setQuitOnLastWindowClosed(false);
    if (const char *why = LoopProbe::install()) {
        std::fprintf(stderr, "%s\n", why);
        return 1;
    }
    FirstPaint firstPaint;
    app.installEventFilter(&firstPaint);
    modMain::Main();

    int status = 1;
    std::thread caller([&] {
        status = Caller(calls).run();
        QMetaObject::invokeMethod(
            qApp, [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
    });
    app.exec();
    caller.join();

    const std::vector<Gap> gaps = LoopProbe::gaps();
    for (const Gap &g : gaps)
        std::printf("gap %-30s %8.1f ms wall %8.1f ms cpu\n", g.operation.c_str(), g.wallMs, g.cpuMs);
    for (const auto &[operation, g] : LoopProbe::worstStretches()) {
        if (operation.rfind("typing ", 0) != 0)
            std::printf("worst %-30s %8.1f ms wall %8.1f ms cpu\n", operation.c_str(), g.wallMs, g.cpuMs);
    }
    std::printf("startup_ms %.1f\n", double(LoopProbe::firstFrameEndNs() - started) / 1e6);
    double worst = 0;
    for (const Gap &g : gaps)
        worst = std::max(worst, g.wallMs);
    std::printf("gaps %d\nworst_ms %.1f\n", int(gaps.size()), worst);
    std::fflush(stdout);
    // The window's own closing step would write settings; none are wanted.
    std::_Exit(status);
}
