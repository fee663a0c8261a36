// SPDX-License-Identifier: GPL-3.0-or-later
// One call on a real X server, from the typed Enter to the next idle moment
// with the paint done and on the server: the number typed (not timed), then
// Enter pressed through the X server (xdotool); the time runs from the start
// of the event loop's stretch that takes the key to the first wait after the
// call has been made, plus a round trip on the program's own connection to
// the server, which the server answers only once it has taken every drawing
// request sent before it.
//
// Built twice from this source: bench_call_x11 runs the program's own
// window; bench_plain_call_x11 (KALVEX_BENCH_PLAIN) the least any program
// can do for the same visible change with plain widgets, in a window of the
// main window's size: one label of a 5 x 15 grid of labels recoloured, the
// current and past numbers' labels and the count set, one of 75 buttons
// darkened. scripts/bench-call-x11 runs the two alternately.
//
// Usage: bench_call_x11 | bench_plain_call_x11 [--games N]   (75 calls a game, default 1)
// Prints one "sample US" line a call.

#include "loopProbe.h"
#include "shell/mainwindow/mainWindowLayout.h"

#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QTemporaryDir>

#include <xcb/xcb.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <numeric>
#include <random>
#include <vector>

#ifdef KALVEX_BENCH_PLAIN
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>
#else
#include "benchProgram.h"
#include "shell/startup/modMain.h"
#endif

namespace {

#ifdef KALVEX_BENCH_PLAIN
int pixels(int twips)
{
    // 15 twips a pixel, as the main window is laid out at 96 dots an inch.
    return (twips + 7) / 15;
}

QRect placeOf(const char *name)
{
    const MainWindowLayout::Control &c = MainWindowLayout::control(name);
    return QRect(pixels(c.left), pixels(c.top), pixels(c.width), pixels(c.height));
}

// Plain widgets where the main window's controls stand, with their fonts.
class PlainWindow : public QWidget
{
public:
    PlainWindow()
    {
        resize(pixels(MainWindowLayout::clientWidth), pixels(MainWindowLayout::clientHeight));
        QFont boardFont(QStringLiteral("Courier New"));
        boardFont.setPointSizeF(MainWindowLayout::boardPoints);
        boardFont.setBold(true);
        const QRect board = placeOf("RTB2");
        for (int n = 1; n <= 75; ++n) {
            auto *cell = new QLabel(QStringLiteral("%1").arg(n, 3), this);
            cell->setFont(boardFont);
            const int row = (n - 1) / 15;
            const int column = (n - 1) % 15;
            cell->setGeometry(board.x() + column * board.width() / 15, board.y() + row * board.height() / 5,
                              board.width() / 15, board.height() / 5);
            m_cells[size_t(n)] = cell;
        }
        m_current = label("RTB3", MainWindowLayout::currentNumberPoints);
        m_current->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        m_past = label("RTB4", MainWindowLayout::pastNumbersPoints);
        m_count = new QLabel(QStringLiteral("Balls Called: 0"), this);
        m_count->setGeometry(placeOf("lblCallCnt").adjusted(0, 0, 40, 0));
        const QRect first = placeOf("cButt(1)");
        for (int n = 1; n <= 75; ++n) {
            auto *button = new QPushButton(QString::number(n), this);
            const int row = (n - 1) / 15;
            const int column = (n - 1) % 15;
            button->setGeometry(first.x() + column * (first.width() + 3), first.y() + row * (first.height() + 3),
                                first.width(), first.height());
            button->setFocusPolicy(Qt::NoFocus);
            m_buttons[size_t(n)] = button;
        }
        m_entry = new QLineEdit(this);
        m_entry->setGeometry(placeOf("Text1"));
        connect(m_entry, &QLineEdit::returnPressed, this, [this] {
            call(m_entry->text().toInt());
            m_entry->clear();
        });
        m_entry->setFocus();
    }

    int calls() const { return m_calls; }

    void clearBoard()
    {
        for (int n = 1; n <= 75; ++n) {
            m_cells[size_t(n)]->setPalette(QPalette());
            m_buttons[size_t(n)]->setPalette(QPalette());
        }
        m_current->clear();
        m_past->clear();
        m_count->setText(QStringLiteral("Balls Called: 0"));
        m_calls = 0;
        m_last.clear();
    }

private:
    QLabel *label(const char *name, double points)
    {
        auto *l = new QLabel(this);
        QFont f(QStringLiteral("Arial"));
        f.setPointSizeF(points);
        f.setBold(true);
        l->setFont(f);
        l->setGeometry(placeOf(name));
        return l;
    }

    void call(int n)
    {
        if (n < 1 || n > 75)
            return;
        QPalette red = m_cells[size_t(n)]->palette();
        red.setColor(QPalette::WindowText, Qt::red);
        m_cells[size_t(n)]->setPalette(red);
        QPalette current = m_current->palette();
        current.setColor(QPalette::WindowText, Qt::red);
        m_current->setPalette(current);
        m_current->setText(QString::number(n));
        m_last.prepend(QString::number(n));
        m_past->setText(m_last.mid(1, 4).join(QLatin1Char(' ')));
        m_count->setText(QStringLiteral("Balls Called: ") + QString::number(++m_calls));
        QPalette shadow = m_buttons[size_t(n)]->palette();
        shadow.setColor(QPalette::Button, Qt::darkGray);
        m_buttons[size_t(n)]->setPalette(shadow);
    }

    std::array<QLabel *, 76> m_cells {};
    std::array<QPushButton *, 76> m_buttons {};
    QLabel *m_current = nullptr;
    QLabel *m_past = nullptr;
    QLabel *m_count = nullptr;
    QLineEdit *m_entry = nullptr;
    QStringList m_last;
    int m_calls = 0;
};
#endif

// Notes the start of the stretch in which Enter comes, once armed.
class EnterSeen : public QObject
{
public:
    std::atomic<qint64> at {0};
    std::atomic<qint64> cpu {0};
    bool armed = false;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (armed && event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Return) {
            armed = false;
            cpu = Bench::LoopProbe::cpuSince();
            at = Bench::LoopProbe::workSince();
        }
        return false;
    }
};

} // namespace

int main(int argc, char *argv[])
{
    int games = 1;
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "--games") == 0)
            games = std::max(1, std::atoi(argv[i + 1]));
    }
    if (qEnvironmentVariableIsEmpty("DISPLAY")) {
        std::fprintf(stderr, "run it through scripts/bench-call-x11, which starts an X server of its own\n");
        return 1;
    }
    qputenv("QT_QPA_PLATFORM", "xcb");
    QTemporaryDir appData;
    qputenv("AppData", appData.path().toUtf8());
    QApplication app(argc, argv);
    app.setQuitOnLastWindowClosed(false);
    if (const char *why = Bench::LoopProbe::install()) {
        std::fprintf(stderr, "%s\n", why);
        return 1;
    }
    auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t *connection = x11 ? x11->connection() : nullptr;
    if (!connection) {
        std::fprintf(stderr, "not on an X server\n");
        return 1;
    }
    EnterSeen enter;
    app.installEventFilter(&enter);

#ifdef KALVEX_BENCH_PLAIN
    PlainWindow window;
    window.show();
    const auto calls = [&window] { return window.calls(); };
    const auto clear = [&window] { window.clearBoard(); };
    QWidget *top = &window;
#else
    frmMain *f = modMain::Main();
    if (ui(f)->chkMakeVoiceCall->isChecked()) {
        std::fprintf(stderr, "speech is on; the benchmark would include the voice\n");
        return 1;
    }
    const auto calls = [f] { return int(callRegister(f).BallCount); };
    const auto clear = [f] { Bench::clearRegister(*f); };
    QWidget *top = f;
#endif

    int status = 0;
    const auto work = [&] {
        const auto fail = [&](const char *what) {
            std::fprintf(stderr, "%s\n", what);
            status = 1;
        };
        if (!Bench::waitFor("the window", [top] { return top->isActiveWindow(); }))
            return fail("the window was not made active");
        std::mt19937 generator(20270104);
        std::array<int, 75> order {};
        std::iota(order.begin(), order.end(), 1);
        for (int game = 0; game < games; ++game) {
            Bench::onGui([&] {
                clear();
                return true;
            });
            Bench::settle();
            std::shuffle(order.begin(), order.end(), generator);
            for (int n : order) {
                if (!Bench::xdotool({"type", "--delay", "10", std::to_string(n)}))
                    return fail("xdotool could not type");
                Bench::settle();
                const int before = Bench::onGui(calls);
                Bench::onGui([&] {
                    enter.at = 0;
                    enter.armed = true;
                    Bench::LoopProbe::noteWaitWhen([&, before] { return enter.at != 0 && calls() == before + 1; });
                    return true;
                });
                if (!Bench::xdotool({"key", "Return"}))
                    return fail("xdotool could not press Enter");
                if (!Bench::waitFor("the call", [] { return Bench::LoopProbe::doneAt() != 0; }))
                    return fail("the call was not made");
                const qint64 t0 = Bench::monotonicNs();
                std::free(xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
                const qint64 roundTrip = Bench::monotonicNs() - t0;
                std::printf("sample %.1f %.1f %.1f\n", double(Bench::LoopProbe::doneAt() - enter.at + roundTrip) / 1e3,
                            double(Bench::LoopProbe::doneCpu() - enter.cpu) / 1e3, double(roundTrip) / 1e3);
            }
        }
    };
    std::thread caller([&] {
        work();
        QMetaObject::invokeMethod(
            qApp, [] { QCoreApplication::exit(0); }, Qt::QueuedConnection);
    });
    app.exec();
    caller.join();
    std::fflush(stdout);
    // The main window's own closing step would write settings; none are wanted.
    std::_Exit(status);
}
