// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "autoDrawCountdown.h"

#include <QObject>

class AutoDrawHost;
class CallerBoard;
class MainWindowAccess;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

// The main window's controls that automatic drawing drives.
struct AutoDrawControls
{
    QLineEdit *Text1 = nullptr;
    QCheckBox *chkAutoCall = nullptr;
    QComboBox *cboSec = nullptr;
    QPushButton *cPause = nullptr;
    QLabel *lblAutoCall = nullptr;
    QTimer *Timer2 = nullptr;
};

// Automatic drawing: a Random Call every N seconds, counted down once a
// second on the label beside the Pause button, which holds and resumes it.
class AutoDraw : public QObject, private AutoDrawControls
{
    Q_OBJECT

public:
    AutoDraw(const AutoDrawControls &controls, CallerBoard &board, AutoDrawHost &host);

    void chkAutoCall_Click();
    void Timer2_Timer();
    void cPause_Click();

    // Switched on and not paused; pausing it if so; the Pause button's
    // action where it is enabled; switching it off.
    bool autoDrawRunning() const;
    void pauseAutoDraw();
    void pauseOrResumeAutoDraw();
    void switchOffAutoDraw();
    // The keyboard goes back where the caller types next: Text1, or the
    // Pause button while automatic drawing runs unpaused.
    void focusAfterOperation();
    // A draw is being made by the countdown, now.
    bool drawing() const { return m_autoDrawing; }

private:
    friend class MainWindowAccess;

    CallerBoard &m_board;
    AutoDrawHost &m_host;
    AutoDrawCountdown m_countdown;
    bool m_autoDrawing = false;
};
