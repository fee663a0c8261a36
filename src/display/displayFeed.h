// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "displayWindowState.h"

#include <QObject>

class Announcement;
class CallerBoard;
class DisplayHost;
class MainWindowAccess;
class PatternShow;
class QAction;
class QLineEdit;
class QScreen;
class frmDisplay;

// The main window's controls that the players' display works with: the
// entry box its keys go to, the File menu's check mark, and the window it
// opens beside.
struct DisplayFeedControls
{
    QLineEdit *Text1 = nullptr;
    QAction *mnuDisplay = nullptr;
    QWidget *window = nullptr;
};

// The players' display: the File menu's check mark opens and closes it, and
// it is handed what the players see each time that changes.
class DisplayFeed : public QObject, private DisplayFeedControls
{
    Q_OBJECT

public:
    DisplayFeed(const DisplayFeedControls &controls, const CallerBoard &board, const PatternShow &patterns,
                const Announcement &announcement, DisplayHost &host);

    void mnuDisplay_Click();
    frmDisplay *playersDisplay() const;

    // Starts the display's preparation for the screen it would open on;
    // waits for it to end.
    void prepareDisplay();
    void endDisplayPreparation();
    // The board drawn all black, or coloured from the register; the panels
    // and the card; the announcement.
    void displayBoardDrawn();
    void displayBoardColoured();
    void updateDisplay();
    void displayBingo();
    void repaintDisplayNow();

private:
    friend class MainWindowAccess;

    void openDisplayOn(QScreen *target);

    const CallerBoard &m_board;
    const PatternShow &m_patterns;
    const Announcement &m_announcement;
    DisplayHost &m_host;
    DisplayWindowState m_playersDisplay;
};
