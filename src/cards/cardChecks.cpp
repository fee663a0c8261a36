// SPDX-License-Identifier: GPL-3.0-or-later
// The numbered cards: printing them, and checking a claimed card against the
// calls, in its window and on the players' display.
#include "cardChecks.h"

#include "board/callerBoard.h"
#include "cardCheck.h"
#include "cardChecksHost.h"
#include "cardEntry.h"
#include "cardNumbers.h"
#include "cardView.h"
#include "display/displayFeed.h"
#include "display/frmDisplay.h"
#include "frmCheckCard.h"
#include "frmPrintCards.h"
#include "patterns/patternShow.h"
#include "printing/printLoader.h"
#include "shell/errors/runTimeError.h"

#include <QAction>
#include <QLineEdit>

CardChecks::CardChecks(const CardChecksControls &controls, const CallerBoard &board, const PatternShow &patterns,
                       const DisplayFeed &display, CardChecksHost &host)
    : CardChecksControls(controls)
    , m_board(board)
    , m_patterns(patterns)
    , m_display(display)
    , m_host(host)
{
    connect(mnuPrintCards, &QAction::triggered, this, &CardChecks::mnuPrintCards_Click);
    connect(mnuCheckCard, &QAction::triggered, this, &CardChecks::mnuCheckCard_Click);
}

void CardChecks::mnuPrintCards_Click()
{
    if (const auto job = frmPrintCards::ask(m_cards.series, window)) {
        m_cards.series = job->series;
        // The printing support is loaded with the first print.
        if (!PrintLoader::printCards(window, *job))
            ShowRunTimeError();
    }
    // The print goes on beside the game: the keyboard comes back here for
    // the next call, without a window manager too.
    window->activateWindow();
    m_host.focusAfterOperation();
}

void CardChecks::mnuCheckCard_Click()
{
    if (!m_cards.window) {
        m_cards.window = new frmCheckCard(m_cards.series, window);
        connect(m_cards.window, &frmCheckCard::checkRequested, this,
                [this](const QString &series, const QString &number) { checkCard(series, number); });
        connect(m_cards.window, &frmCheckCard::entryChanged, this, &CardChecks::showCheckOnDisplay);
        connect(m_cards.window, &QDialog::finished, this, [this] {
            m_cards.shown = CheckPicture();
            delete m_cards.onDisplay;
            frmDisplay *display = m_display.playersDisplay();
            const bool alone = checkOnDisplayAlone();
            if (display)
                display->setKeysTaken(false);
            m_host.focusAfterOperation();
            // The display that covers the desk stays on top, with the
            // keyboard: a second Escape there closes it.
            if (alone) {
                display->raise();
                display->activateWindow();
            } else {
                window->activateWindow();
            }
        });
    }
    if (checkOnDisplayAlone())
        checkFromDisplay();
    else
        m_cards.window->askAgain();
}

bool CardChecks::checkOnDisplayAlone() const
{
    const frmDisplay *display = m_display.playersDisplay();
    return display && display->isVisible() && display->targetScreen() == window->screen();
}

void CardChecks::checkFromDisplay()
{
    frmDisplay *display = m_display.playersDisplay();
    m_cards.window->askHidden();
    display->setKeysTaken(true);
    showCheckOnDisplay();
    display->raise();
    display->activateWindow();
}

bool CardChecks::checkTakesKey(QKeyEvent *event)
{
    if (!m_cards.window || !checkOnDisplayAlone() || m_cards.window->isVisible())
        return false;
    m_cards.window->typeKey(event);
    return true;
}

frmCheckCard *CardChecks::cardCheckWindow() const
{
    return m_cards.window.data();
}

void CardChecks::checkCard(const QString &seriesText, const QString &numberText)
{
    m_cards.checkedSeries = seriesText;
    m_cards.checkedNumber = numberText;
    const CardEntry::Reading reading = CardEntry::read(seriesText, numberText);
    CheckPicture picture;
    if (reading.ok) {
        m_cards.series = reading.series;
        const CardNumbers::Card card = CardNumbers::generate(reading.series, reading.number);
        // The calling order holds genuine calls only: shading never daubs.
        const std::vector<qint16> &calls = m_board.callRegister().CallOrder;
        const CardCheck::Verdict verdict = CardCheck::check(card, m_patterns.selection().DemoPattern, calls);
        picture.card = card;
        picture.marks = CardCheck::marks(card, calls, verdict);
        picture.headline = CardCheck::headline(verdict);
        picture.detail = CardCheck::detail(verdict);
    } else {
        picture.message = reading.message;
    }
    m_cards.shown = picture;
    m_cards.window->showCheck(picture);
    showCheckOnDisplay();
}

void CardChecks::recheckCard()
{
    // A call made while a card is shown daubs it at once, here and on the
    // players' display.
    if (m_cards.window && m_cards.shown.card)
        checkCard(m_cards.checkedSeries, m_cards.checkedNumber);
}

void CardChecks::showCheckOnDisplay()
{
    frmDisplay *display = m_display.playersDisplay();
    if (!display || !m_cards.window)
        return;
    // A check window open when the display comes up on the desk's own
    // screen gives way to it.
    if (checkOnDisplayAlone() && m_cards.window->isVisible()) {
        checkFromDisplay();
        return;
    }
    const bool alone = checkOnDisplayAlone();
    if (!alone && !m_cards.shown.card && m_cards.shown.message.isEmpty())
        return;
    if (!m_cards.onDisplay || m_cards.onDisplay->parentWidget() != display) {
        delete m_cards.onDisplay;
        m_cards.onDisplay = new CardView(display);
        m_cards.onDisplay->coverParent();
    }
    m_cards.onDisplay->showCheck(m_cards.shown);
    m_cards.onDisplay->setPrompt(alone ? m_cards.window->entryText() : QString());
}
