// SPDX-License-Identifier: GPL-3.0-or-later
// The players' display: the File menu's check mark opens and closes it, and
// the main window hands it what the players see each time that changes.
#include "shell/mainwindow/frmMain.h"

#include "announce/frmBingo.h"
#include "board/boardMarks.h"
#include "board/callRegister.h"
#include "displayLink.h"
#include "displayScreen.h"
#include "frmDisplay.h"
#include "patterns/patternCatalogue.h"
#include "patterns/patternSelection.h"
#include "shell/widgets/colors.h"

#include <QAction>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QScreen>

#include <malloc.h>

void frmMain::connectDisplay()
{
    mnuDisplay = new QAction(QStringLiteral("Players' Display"), this);
    mnuDisplay->setObjectName(QStringLiteral("mnuDisplay"));
    mnuDisplay->setCheckable(true);
    mnuFile->insertAction(mnuExit, mnuDisplay);
    // Triggered, not toggled: the check mark the display's closing takes
    // away does not come back here.
    connect(mnuDisplay, &QAction::triggered, this, &frmMain::mnuDisplay_Click);
    // A screen that comes back takes back the display it lost. Queued: the
    // window system has finished adding the screen when the display opens.
    connect(
        qApp, &QGuiApplication::screenAdded, this,
        [this](QScreen *added) {
            if (!m_ended && !m_displayLink.window
                && m_displayLink.comeBack.screenCame(added->name(), added == screen()))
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

void frmMain::prepareDisplay()
{
    if (m_ended || m_displayLink.window || m_displayLink.preparing.valid())
        return;
    QScreen *target = menuDisplayScreen(screen());
    if (!target)
        return;
    // The resolution a window on that screen measures its fonts with.
    const QSize size = target->geometry().size();
    const int dpiX = qRound(target->logicalDotsPerInchX());
    const int dpiY = qRound(target->logicalDotsPerInchY());
    m_displayLink.preparing
        = std::async(std::launch::async, &DisplayPreparation::make, size, dpiX, dpiY, target->devicePixelRatio());
}

void frmMain::endDisplayPreparation()
{
    if (m_displayLink.preparing.valid())
        m_displayLink.preparing.get();
}

void frmMain::mnuDisplay_Click()
{
    m_displayLink.comeBack.callerChose();
    if (!mnuDisplay->isChecked()) {
        if (m_displayLink.window)
            m_displayLink.window->close();
        return;
    }
    QScreen *target = menuDisplayScreen(screen());
    if (!target) {
        mnuDisplay->setChecked(false);
        return;
    }
    openDisplayOn(target);
}

void frmMain::openDisplayOn(QScreen *target)
{
    mnuDisplay->setChecked(true);
    if (!m_displayLink.window) {
        m_displayLink.window = new frmDisplay(this);
        if (m_displayLink.preparing.valid())
            m_displayLink.window->takePreparation(m_displayLink.preparing.get());
        connect(m_displayLink.window, &frmDisplay::closed, this, [this] {
            m_displayLink.comeBack.callerChose();
            mnuDisplay->setChecked(false);
        });
        connect(m_displayLink.window, &frmDisplay::screenWent, this, [this](const QString &name) {
            m_displayLink.comeBack.screenLost(name);
            mnuDisplay->setChecked(false);
        });
        // The closed display's picture of its screen (8 MB at 1920 x 1080)
        // goes back to the system, not into the heap's spare room.
        connect(m_displayLink.window, &QObject::destroyed, this, [] { malloc_trim(0); });
        // Typed at the display, a key does what it does in the entry box.
        connect(m_displayLink.window, &frmDisplay::keyTyped, this, [this](QKeyEvent *event) {
            if (checkTakesKey(event))
                return;
            QKeyEvent copy(event->type(), event->key(), event->modifiers(), event->text(), event->isAutoRepeat(),
                           ushort(event->count()));
            QCoreApplication::sendEvent(Text1, &copy);
        });
        connect(m_displayLink.window, &frmDisplay::wordClicked, this, [this] {
            if (frmBingo *bingo = bingoWindow())
                bingo->close();
        });
    }
    // On the caller's own screen the display covers the desk and takes the
    // keyboard; on another screen the keyboard stays at the desk.
    const bool ownScreen = target == screen();
    m_displayLink.window->showOn(target, ownScreen);
    updateDisplay();
    if (bingoWindow() && bingoWindow()->isVisible())
        displayBingo();
    if (!ownScreen)
        activateWindow();
}

frmDisplay *frmMain::playersDisplay() const
{
    return m_displayLink.window.data();
}

void frmMain::displayBoardDrawn()
{
    m_displayLink.numbers.fill(Colors::Black);
    updateDisplay();
}

void frmMain::displayBoardColoured()
{
    for (int n = 1; n <= 75; ++n)
        m_displayLink.numbers[size_t(n)] = BoardMarks::boardColour(m_register, n);
    updateDisplay();
}

void frmMain::updateDisplay()
{
    if (!m_displayLink.window)
        return;
    PlayersDisplay::State state;
    state.numbers = m_displayLink.numbers;
    state.callOrder = m_register.CallOrder;
    state.lastCalls = m_register.LastCalls;
    state.ballCount = m_register.BallCount;
    state.card = cardColours();
    if (const PatternCatalogue::Pattern *chosen = PatternCatalogue::pattern(m_pattern.DemoPattern))
        state.patternName = QString::fromLatin1(chosen->caption);
    m_displayLink.window->render(state);
}

void frmMain::repaintDisplayNow()
{
    if (m_displayLink.window)
        QCoreApplication::sendPostedEvents(m_displayLink.window, QEvent::UpdateRequest);
}

void frmMain::displayBingo()
{
    frmBingo *bingo = bingoWindow();
    if (!m_displayLink.window || !bingo)
        return;
    // The word on the display follows the announcement's every change, and
    // goes when the announcement goes.
    if (m_displayLink.bingoMirrored != bingo) {
        m_displayLink.bingoMirrored = bingo;
        connect(bingo, &frmBingo::wordChanged, this, [this](double points, const QColor &color) {
            if (m_displayLink.window)
                m_displayLink.window->showWord(points, color);
        });
        connect(bingo, &frmBingo::hidden, this, [this] {
            if (m_displayLink.window)
                m_displayLink.window->hideWord();
        });
    }
    m_displayLink.window->showWord(bingo->wordPoints(), bingo->wordColor());
}
