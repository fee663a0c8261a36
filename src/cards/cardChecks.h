// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "cardSession.h"

#include <QObject>

class CallerBoard;
class CardChecksHost;
class DisplayFeed;
class MainWindowAccess;
class PatternShow;
class QAction;
class QKeyEvent;

// The main window's controls that the cards work with: the File menu's two
// items, and the window their windows open over.
struct CardChecksControls
{
    QAction *mnuPrintCards = nullptr;
    QAction *mnuCheckCard = nullptr;
    QWidget *window = nullptr;
};

// The numbered cards: printing them, and checking a claimed card against the
// calls, in its window and on the players' display.
class CardChecks : public QObject, private CardChecksControls
{
    Q_OBJECT

public:
    CardChecks(const CardChecksControls &controls, const CallerBoard &board, const PatternShow &patterns,
               const DisplayFeed &display, CardChecksHost &host);

    void mnuPrintCards_Click();
    void mnuCheckCard_Click();
    frmCheckCard *cardCheckWindow() const;

    // The check of the entry shown, again: the board or the pattern changed.
    void recheckCard();
    // The check shown on the players' display too while it is open.
    void showCheckOnDisplay();
    // Typed at the display, a key goes to a check that works from the
    // display alone (true when it took the key).
    bool checkTakesKey(QKeyEvent *event);

private:
    friend class MainWindowAccess;

    void checkCard(const QString &seriesText, const QString &numberText);
    // With the players' display on the desk's own screen, the check works
    // from the display alone: its window stays hidden, the display shows
    // the entry as it is typed.
    bool checkOnDisplayAlone() const;
    void checkFromDisplay();

    const CallerBoard &m_board;
    const PatternShow &m_patterns;
    const DisplayFeed &m_display;
    CardChecksHost &m_host;
    CardSession m_cards;
};
