// SPDX-License-Identifier: GPL-3.0-or-later
// The players' display: the File menu's check mark opens and closes it, and
// the main window hands it what the players see each time that changes.
#include "displayFeed.h"

#include "announce/announcement.h"
#include "announce/frmBingo.h"
#include "board/boardMarks.h"
#include "board/callerBoard.h"
#include "displayHost.h"
#include "displayScreen.h"
#include "frmDisplay.h"
#include "patterns/patternCatalogue.h"
#include "patterns/patternShow.h"
#include "shell/widgets/colors.h"

#include <QAction>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScreen>

#include <malloc.h>

DisplayFeed::DisplayFeed(const DisplayFeedControls &controls, const CallerBoard &board, const PatternShow &patterns,
                         const Announcement &announcement, DisplayHost &host)
    : DisplayFeedControls(controls)
    , m_board(board)
    , m_patterns(patterns)
    , m_announcement(announcement)
    , m_host(host)
{
    // Triggered, not toggled: the check mark the display's closing takes
    // away does not come back here.
    connect(mnuDisplay, &QAction::triggered, this, &DisplayFeed::mnuDisplay_Click);
    // A screen that comes back takes back the display it lost. Queued: the
    // window system has finished adding the screen when the display opens.
    connect(
        qApp, &QGuiApplication::screenAdded, this,
        [this](QScreen *added) {
            if (!m_host.ended() && !m_playersDisplay.window
                && m_playersDisplay.reopening.screenCame(added->name(), added == window->screen()))
                openDisplayOn(added);
        },
        Qt::QueuedConnection);
}

// The screen the display opens on when chosen from the menu; null for none.
static QScreen *menuDisplayScreen(const QScreen *mainWindowsScreen)
{
    const QList<QScreen *> screens = QGuiApplication::screens();
    QList<QRect> places;
    for (QScreen *s : screens)
        places << s->geometry();
    const int chosen = DisplayScreen::choose(places, int(screens.indexOf(mainWindowsScreen)));
    return chosen < 0 ? nullptr : screens[chosen];
}

void DisplayFeed::prepareDisplay()
{
    if (m_host.ended() || m_playersDisplay.window || m_playersDisplay.preparing.valid())
        return;
    QScreen *target = menuDisplayScreen(window->screen());
    if (!target)
        return;
    // The resolution a window on that screen measures its fonts with.
    const QSize size = target->geometry().size();
    const int dpiX = qRound(target->logicalDotsPerInchX());
    const int dpiY = qRound(target->logicalDotsPerInchY());
    m_playersDisplay.preparing
        = std::async(std::launch::async, &DisplayPreparation::make, size, dpiX, dpiY, target->devicePixelRatio());
}

void DisplayFeed::endDisplayPreparation()
{
    if (m_playersDisplay.preparing.valid())
        m_playersDisplay.preparing.get();
}

void DisplayFeed::mnuDisplay_Click()
{
    m_playersDisplay.reopening.callerChose();
    if (!mnuDisplay->isChecked()) {
        if (m_playersDisplay.window)
            m_playersDisplay.window->close();
        return;
    }
    QScreen *target = menuDisplayScreen(window->screen());
    if (!target) {
        mnuDisplay->setChecked(false);
        return;
    }
    openDisplayOn(target);
}

void DisplayFeed::openDisplayOn(QScreen *target)
{
    mnuDisplay->setChecked(true);
    if (!m_playersDisplay.window) {
        m_playersDisplay.window = new frmDisplay(window);
        if (m_playersDisplay.preparing.valid())
            m_playersDisplay.window->takePreparation(m_playersDisplay.preparing.get());
        connect(m_playersDisplay.window, &frmDisplay::closed, this, [this] {
            m_playersDisplay.reopening.callerChose();
            mnuDisplay->setChecked(false);
        });
        connect(m_playersDisplay.window, &frmDisplay::screenWent, this, [this](const QString &name) {
            m_playersDisplay.reopening.screenLost(name);
            mnuDisplay->setChecked(false);
        });
        // The closed display's picture of its screen (8 MB at 1920 x 1080)
        // goes back to the system, not into the heap's spare room.
        connect(m_playersDisplay.window, &QObject::destroyed, this, [] { malloc_trim(0); });
        // Typed at the display, a key does what it does in the entry box.
        connect(m_playersDisplay.window, &frmDisplay::keyTyped, this, [this](QKeyEvent *event) {
            if (m_host.checkTakesKey(event))
                return;
            QKeyEvent copy(event->type(), event->key(), event->modifiers(), event->text(), event->isAutoRepeat(),
                           ushort(event->count()));
            QCoreApplication::sendEvent(Text1, &copy);
        });
        connect(m_playersDisplay.window, &frmDisplay::wordClicked, this, [this] {
            if (frmBingo *bingo = m_announcement.bingoWindow())
                bingo->close();
        });
    }
    // On the caller's own screen the display covers the desk and takes the
    // keyboard; on another screen the keyboard stays at the desk.
    const bool ownScreen = target == window->screen();
    m_playersDisplay.window->showOn(target, ownScreen);
    updateDisplay();
    if (m_announcement.bingoWindow() && m_announcement.bingoWindow()->isVisible())
        displayBingo();
    if (!ownScreen)
        window->activateWindow();
}

frmDisplay *DisplayFeed::playersDisplay() const
{
    return m_playersDisplay.window.data();
}

void DisplayFeed::displayBoardDrawn()
{
    m_playersDisplay.numbers.fill(Colors::Black);
    updateDisplay();
}

void DisplayFeed::displayBoardColoured()
{
    for (int n = 1; n <= 75; ++n)
        m_playersDisplay.numbers[size_t(n)] = BoardMarks::boardColour(m_board.callRegister(), n);
    updateDisplay();
}

void DisplayFeed::updateDisplay()
{
    if (!m_playersDisplay.window)
        return;
    PlayersDisplay::State state;
    state.numbers = m_playersDisplay.numbers;
    const CallRegister &calls = m_board.callRegister();
    state.callOrder = calls.CallOrder;
    state.lastCalls = calls.LastCalls;
    state.ballCount = calls.BallCount;
    state.card = m_patterns.cardColours();
    if (const PatternCatalogue::Pattern *chosen = PatternCatalogue::pattern(m_patterns.selection().DemoPattern))
        state.patternName = QString::fromLatin1(chosen->caption);
    m_playersDisplay.window->render(state);
}

void DisplayFeed::repaintDisplayNow()
{
    if (m_playersDisplay.window)
        QCoreApplication::sendPostedEvents(m_playersDisplay.window, QEvent::UpdateRequest);
}

void DisplayFeed::displayBingo()
{
    frmBingo *bingo = m_announcement.bingoWindow();
    if (!m_playersDisplay.window || !bingo)
        return;
    // The word on the display follows the announcement's every change, and
    // goes when the announcement goes.
    if (m_playersDisplay.bingoMirrored != bingo) {
        m_playersDisplay.bingoMirrored = bingo;
        connect(bingo, &frmBingo::wordChanged, this, [this](double points, const QColor &color) {
            if (m_playersDisplay.window)
                m_playersDisplay.window->showWord(points, color);
        });
        connect(bingo, &frmBingo::hidden, this, [this] {
            if (m_playersDisplay.window)
                m_playersDisplay.window->hideWord();
        });
    }
    m_playersDisplay.window->showWord(bingo->wordPoints(), bingo->wordColor());
}
