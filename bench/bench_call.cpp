// SPDX-License-Identifier: GPL-3.0-or-later
// What one call costs the caller: a click on a number button, through the
// handler, until the board, the current and past numbers, the count and the
// button are repainted and nothing is left waiting to be painted. Beside it,
// in the same run and alternating call by call, the least any window could do
// for the same visible change: plain Qt widgets where the program's stand, in
// one window of the main window's size (QTextEdits of the board's, the
// current and the past numbers' size and font, a QLabel for the count, a
// QPushButton a number), with the called number's one cell recoloured, both
// panels' texts written, the count set and the button darkened, and then
// what that leaves to paint is painted.
// Goals: a call under 1 ms, and within 3 times the plain widgets.
//
// Runs on the offscreen platform unless QT_QPA_PLATFORM says otherwise, on
// a screen of 1600 x 1000 that holds the main window at its design size.
// Usage: bench_call [--games N]   (75 calls a game; default 20, one more to warm up)

#include "benchProgram.h"
#include "benchStats.h"
#include "board/callRules.h"
#include "desktopScreen.h"
#include "shell/mainwindow/frmMain.h"
#include "shell/mainwindow/mainWindowLayout.h"
#include "shell/widgets/colors.h"
#include "shell/widgets/richTextView.h"
#include "shell/widgets/twips.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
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

QTextCharFormat foreground(quint32 colour)
{
    QTextCharFormat format;
    format.setForeground(Colors::toQColor(colour));
    return format;
}

QColor cellColour(QTextDocument *doc, int n)
{
    QTextCursor c(doc);
    // The format left of position p + 1 is that of the cell's first character.
    c.setPosition(plainCellPosition(n) + 1);
    return c.charFormat().foreground().color();
}

// The plain widgets, each where the program's own stands in the main window.
class PlainCall
{
public:
    explicit PlainCall(frmMain &f)
    {
        m_window.resize(f.size());
        m_board = view(ui(f)->RTB2, f);
        m_board->setPlainText(plainBoardText());
        m_current = view(ui(f)->RTB3, f);
        m_current->setAlignment(Qt::AlignHCenter);
        m_past = view(ui(f)->RTB4, f);
        m_count = new QLabel(&m_window);
        place(m_count, ui(f)->lblCallCnt, f);
        // Wide enough for the largest count, so that setting it moves nothing.
        m_count->resize(m_count->fontMetrics().boundingRect(QStringLiteral("Balls Called: 75")).size());
        for (int n = 1; n <= 75; ++n) {
            const auto &element = ui(f)->cButt[size_t(n)];
            auto *button = new QPushButton(QString::number(n), &m_window);
            button->setFont(element.widget()->font());
            button->setGeometry(
                QRect(element.widget()->mapTo(&f, element.rectInWidget().topLeft()), element.rectInWidget().size()));
            m_buttons[size_t(n)] = button;
        }
        m_window.show();
    }

    QWidget &window() { return m_window; }

    // Outside the timing: as the program's board after Clear Board.
    void clear()
    {
        QTextCursor c(m_board->document());
        c.select(QTextCursor::Document);
        c.mergeCharFormat(foreground(Colors::Black));
        m_current->clear();
        m_current->setAlignment(Qt::AlignHCenter);
        m_past->clear();
        m_lastCalls.fill(0);
        m_count->setText(QStringLiteral("Balls Called: 0"));
        for (int n = 1; n <= 75; ++n)
            m_buttons[size_t(n)]->setPalette(QPalette());
        m_calls = 0;
    }

    // Called number n: what the caller then sees changed. The caller paints.
    void call(qint16 n)
    {
        QTextCursor cell(m_board->document());
        cell.setPosition(plainCellPosition(n));
        cell.setPosition(plainCellPosition(n) + 3, QTextCursor::KeepAnchor);
        cell.mergeCharFormat(foreground(Colors::Red));

        replaceText(m_current, CallRules::currentNumberText(n), Colors::Red);
        CallRules::recordCall(m_lastCalls, n);
        replaceText(m_past, CallRules::pastNumbersText(m_lastCalls), Colors::Black);

        m_count->setText(QStringLiteral("Balls Called: ") + QString::number(++m_calls));

        QPalette shadow = m_buttons[size_t(n)]->palette();
        shadow.setColor(QPalette::Button, Colors::toQColor(Colors::ButtonShadow));
        m_buttons[size_t(n)]->setPalette(shadow);
    }

    // The same texts as the program's views and label, and n red on both boards.
    bool showsAsProgram(frmMain &f, qint16 n) const
    {
        return cellColour(m_board->document(), n) == QColor(Qt::red)
            && cellColour(ui(f)->RTB2->document(), n) == QColor(Qt::red)
            && m_board->toPlainText() == ui(f)->RTB2->document()->toPlainText()
            && m_current->toPlainText() == ui(f)->RTB3->document()->toPlainText()
            && m_past->toPlainText() == ui(f)->RTB4->document()->toPlainText()
            && m_count->text() == ui(f)->lblCallCnt->text();
    }

private:
    // Like the program's views: no scroll bars, no undo, the same font and place.
    QTextEdit *view(const QTextEdit *original, frmMain &f)
    {
        auto *edit = new QTextEdit(&m_window);
        edit->setReadOnly(true);
        edit->setUndoRedoEnabled(false);
        edit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        edit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        place(edit, original, f);
        return edit;
    }

    void place(QWidget *copy, const QWidget *original, frmMain &f)
    {
        copy->setFont(original->font());
        copy->setGeometry(QRect(original->mapTo(&f, QPoint(0, 0)), original->size()));
    }

    // The whole text in one edit; the block, and so its alignment, stays.
    static void replaceText(QTextEdit *edit, const QString &text, quint32 colour)
    {
        QTextCursor c(edit->document());
        c.select(QTextCursor::Document);
        c.insertText(text, foreground(colour));
    }

    QWidget m_window;
    QTextEdit *m_board = nullptr;
    QTextEdit *m_current = nullptr;
    QTextEdit *m_past = nullptr;
    QLabel *m_count = nullptr;
    std::array<QPushButton *, 76> m_buttons {};
    std::array<qint16, 6> m_lastCalls {};
    int m_calls = 0;
};

} // namespace

int main(int argc, char *argv[])
{
    const int games = Bench::intOption(argc, argv, "--games", 20, 1);
    QTemporaryDir appData;
    Bench::prepareEnvironment(appData);
    useDesktopScreen();
    QApplication app(argc, argv);
    frmMain *f = Bench::startProgram(app);
    if (!f)
        return 1;
    const QSize design(Twips::toPixels(MainWindowLayout::clientWidth), Twips::toPixels(MainWindowLayout::clientHeight));
    if (f->centralWidget()->size() != design) {
        std::fprintf(stderr, "the main window's client area is %dx%d, not its design size %dx%d\n",
                     f->centralWidget()->width(), f->centralWidget()->height(), design.width(), design.height());
        return 1;
    }

    PlainCall plain(*f);
    if (!QTest::qWaitForWindowExposed(&plain.window())) {
        std::fprintf(stderr, "the plain widgets were not exposed\n");
        return 1;
    }
    drain();

    std::mt19937 generator(20240611);
    std::array<qint16, 75> order {};
    std::iota(order.begin(), order.end(), qint16(1));

    std::vector<qint64> clickNs, callNs, plainNs;
    QElapsedTimer clock;
    clock.start();
    for (int game = 0; game <= games; ++game) {
        const bool warmUp = game == 0;
        Bench::clearRegister(*f);
        plain.clear();
        drain();
        std::shuffle(order.begin(), order.end(), generator);

        for (qint16 n : order) {
            const qint64 t0 = clock.nsecsElapsed();
            clickElement(ui(f)->cButt[size_t(n)]);
            const qint64 t1 = clock.nsecsElapsed();
            drain();
            const qint64 t2 = clock.nsecsElapsed();

            const qint64 p0 = clock.nsecsElapsed();
            plain.call(n);
            drain();
            const qint64 p1 = clock.nsecsElapsed();

            if (callRegister(f).Called[size_t(n)] != 1 || !plain.showsAsProgram(*f, n)) {
                std::fprintf(stderr, "number %d was not shown alike\n", n);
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
    std::printf("%d calls (%d games of 75), platform %s, window %dx%d, board %dx%d\n", int(callNs.size()), games,
                qPrintable(QGuiApplication::platformName()), f->width(), f->height(), ui(f)->RTB2->width(),
                ui(f)->RTB2->height());
    print("call, click to all painted", call);
    print("  of which click handler", click);
    print("plain widgets, same change+paint", base);
    const double ratio = call.median / base.median;
    Bench::printRatio("ratio call/plain (medians)", ratio, Bench::ratios(callNs, plainNs), "<= 3");
    std::printf("%-34s %.1f us   goal < 1000 us\n", "call median", call.median);
    const bool met = call.median < 1000.0 && ratio <= 3.0;
    std::printf("goals %s\n", met ? "met" : "NOT met");
    std::fflush(stdout);
    // The window's own closing step would write settings; none are wanted.
    std::_Exit(0);
}
