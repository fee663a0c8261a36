// SPDX-License-Identifier: GPL-3.0-or-later
// The numbered cards: printing them, and checking a claimed card against the
// calls, in its window and on the players' display.
#include "shell/mainwindow/frmMain.h"

#include "cardCheck.h"
#include "cardEntry.h"
#include "cardNumbers.h"
#include "cardView.h"
#include "display/frmDisplay.h"
#include "frmCheckCard.h"
#include "frmPrintCards.h"
#include "printing/printLoader.h"
#include "shell/errors/runTimeError.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

void frmMain::connectCards()
{
    mnuPrintCards = new QAction(QStringLiteral("Print Cards..."), this);
    mnuPrintCards->setObjectName(QStringLiteral("mnuPrintCards"));
    mnuCheckCard = new QAction(QStringLiteral("Check Card..."), this);
    mnuCheckCard->setObjectName(QStringLiteral("mnuCheckCard"));
    // Ctrl+K types nothing into the entry box, whose keys stay its own. It
    // works from every window of the program (a modal box aside): on one
    // screen the players' display covers the desk and holds the keyboard.
    mnuCheckCard->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_K));
    mnuCheckCard->setShortcutContext(Qt::ApplicationShortcut);
    mnuFile->insertAction(mnuDisplay, mnuPrintCards);
    mnuFile->insertAction(mnuDisplay, mnuCheckCard);
    connect(mnuPrintCards, &QAction::triggered, this, &frmMain::mnuPrintCards_Click);
    connect(mnuCheckCard, &QAction::triggered, this, &frmMain::mnuCheckCard_Click);
    // Connected after the display's own handler: a display opened while a
    // card is being checked shows the card at once.
    connect(mnuDisplay, &QAction::triggered, this, &frmMain::showCheckOnDisplay);
    // The verdict is against the pattern chosen: a new choice checks again.
    for (size_t p = 1; p <= 21; ++p)
        connect(cDemoButt[p], &QPushButton::clicked, this, &frmMain::recheckCard);
}

void frmMain::mnuPrintCards_Click()
{
    if (const auto job = frmPrintCards::ask(m_cards.series, this)) {
        m_cards.series = job->series;
        // The printing support is loaded with the first print.
        if (!PrintLoader::printCards(this, *job))
            ShowRunTimeError();
    }
    // The print goes on beside the game: the keyboard comes back here for
    // the next call, without a window manager too.
    activateWindow();
    focusAfterOperation();
}

void frmMain::mnuCheckCard_Click()
{
    if (!m_cards.window) {
        m_cards.window = new frmCheckCard(m_cards.series, this);
        connect(m_cards.window, &frmCheckCard::checkRequested, this,
                [this](const QString &series, const QString &number) { checkCard(series, number); });
        connect(m_cards.window, &frmCheckCard::entryChanged, this, &frmMain::showCheckOnDisplay);
        connect(m_cards.window, &QDialog::finished, this, [this] {
            m_cards.shown = CheckPicture();
            delete m_cards.onDisplay;
            frmDisplay *display = playersDisplay();
            const bool alone = checkOnDisplayAlone();
            if (display)
                display->setKeysTaken(false);
            focusAfterOperation();
            // The display that covers the desk stays on top, with the
            // keyboard: a second Escape there closes it.
            if (alone) {
                display->raise();
                display->activateWindow();
            } else {
                activateWindow();
            }
        });
    }
    if (checkOnDisplayAlone())
        checkFromDisplay();
    else
        m_cards.window->askAgain();
}

bool frmMain::checkOnDisplayAlone() const
{
    const frmDisplay *display = playersDisplay();
    return display && display->isVisible() && display->targetScreen() == screen();
}

void frmMain::checkFromDisplay()
{
    frmDisplay *display = playersDisplay();
    m_cards.window->askHidden();
    display->setKeysTaken(true);
    showCheckOnDisplay();
    display->raise();
    display->activateWindow();
}

bool frmMain::checkTakesKey(QKeyEvent *event)
{
    if (!m_cards.window || !checkOnDisplayAlone() || m_cards.window->isVisible())
        return false;
    m_cards.window->typeKey(event);
    return true;
}

frmCheckCard *frmMain::cardCheckWindow() const
{
    return m_cards.window.data();
}

void frmMain::checkCard(const QString &seriesText, const QString &numberText)
{
    m_cards.checkedSeries = seriesText;
    m_cards.checkedNumber = numberText;
    const CardEntry::Reading reading = CardEntry::read(seriesText, numberText);
    CheckPicture picture;
    if (reading.ok) {
        m_cards.series = reading.series;
        const CardNumbers::Card card = CardNumbers::generate(reading.series, reading.number);
        // The calling order holds genuine calls only: shading never daubs.
        const std::vector<qint16> &calls = m_register.CallOrder;
        const CardCheck::Verdict verdict = CardCheck::check(card, m_pattern.DemoPattern, calls);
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

void frmMain::recheckCard()
{
    // A call made while a card is shown daubs it at once, here and on the
    // players' display.
    if (m_cards.window && m_cards.shown.card)
        checkCard(m_cards.checkedSeries, m_cards.checkedNumber);
}

void frmMain::showCheckOnDisplay()
{
    frmDisplay *display = playersDisplay();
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
