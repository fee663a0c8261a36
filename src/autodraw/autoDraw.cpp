// SPDX-License-Identifier: GPL-3.0-or-later
// Automatic drawing: a Random Call every N seconds, counted down once a
// second on the label beside the Pause button, which holds and resumes it.
#include "autoDraw.h"

#include "autoDrawHost.h"
#include "board/callerBoard.h"
#include "shell/errors/messageBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTimer>

namespace {

void setCountdownText(QLabel *label, const QString &text)
{
    label->setText(text);
    // The label sizes itself to its text.
    label->adjustSize();
}

} // namespace

AutoDraw::AutoDraw(const AutoDrawControls &controls, CallerBoard &board, AutoDrawHost &host)
    : AutoDrawControls(controls)
    , m_board(board)
    , m_host(host)
{
    connect(chkAutoCall, &QCheckBox::clicked, this, &AutoDraw::chkAutoCall_Click);
    connect(cPause, &QPushButton::clicked, this, &AutoDraw::cPause_Click);
    connect(Timer2, &QTimer::timeout, this, &AutoDraw::Timer2_Timer);
    // Pause keeps its access key whichever caption it shows.
    auto *pauseKey = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_P), cPause->window());
    connect(pauseKey, &QShortcut::activated, this, [this] {
        if (cPause->isEnabled())
            cPause->animateClick();
    });
}

void AutoDraw::chkAutoCall_Click()
{
    if (chkAutoCall->isChecked()) {
        // The label keeps what it showed (empty, or "Paused") until the
        // first tick, a second from now.
        m_countdown.AutoCallLeft = 2;
        Timer2->start();
        cPause->setEnabled(true);
        cPause->setText(QStringLiteral("Pause"));
        cPause->setFocus();
    } else {
        Timer2->stop();
        cPause->setEnabled(false);
        cPause->setText(QStringLiteral("Play"));
        setCountdownText(lblAutoCall, QString());
        m_host.repaintNow();
        Text1->setFocus();
    }
}

void AutoDraw::Timer2_Timer()
{
    // The countdown holds while the caller answers a question: nothing is
    // drawn behind it, and a second "Full Board...." never stacks on the first.
    if (MessageBox::isOpen())
        return;

    m_countdown.AutoCallLeft = qint16(m_countdown.AutoCallLeft - 1);
    // A slow voice is never left behind the board: the draw waits at 1
    // until the last automatic call has been said, both times.
    if (m_countdown.AutoCallLeft < 1 && m_host.voiceHoldsTheDraw())
        m_countdown.AutoCallLeft = 1;
    if (m_countdown.AutoCallLeft < 1) {
        // The list offers only whole numbers; the value chosen now is the
        // one the next countdown runs from.
        m_countdown.AutoCallLeft = qint16(cboSec->currentText().toInt());
        m_autoDrawing = true;
        m_board.cRandNum_Click();
        m_autoDrawing = false;
        // A full board switched drawing off; the label stays empty.
        if (!chkAutoCall->isChecked())
            return;
    }
    setCountdownText(lblAutoCall, QStringLiteral("Auto Call In : ") + QString::number(m_countdown.AutoCallLeft));
    m_host.repaintNow();
}

bool AutoDraw::autoDrawRunning() const
{
    // Switched on and not paused: the Pause button offers to pause.
    return chkAutoCall->isChecked() && cPause->text() == QStringLiteral("Pause");
}

void AutoDraw::pauseAutoDraw()
{
    if (autoDrawRunning())
        cPause_Click();
}

void AutoDraw::pauseOrResumeAutoDraw()
{
    // The Pause button is enabled only while auto-draw is switched on.
    if (cPause->isEnabled())
        cPause_Click();
}

void AutoDraw::switchOffAutoDraw()
{
    if (!chkAutoCall->isChecked())
        return;
    chkAutoCall->setChecked(false);
    chkAutoCall_Click();
}

void AutoDraw::cPause_Click()
{
    // The countdown itself is left alone: Play resumes it where it stopped.
    if (Timer2->isActive()) {
        setCountdownText(lblAutoCall, QStringLiteral("Paused"));
        cPause->setText(QStringLiteral("Play"));
        Timer2->stop();
        m_host.repaintNow();
    } else {
        // The label keeps "Paused" until the next tick replaces it.
        cPause->setText(QStringLiteral("Pause"));
        Timer2->start();
    }
}

void AutoDraw::focusAfterOperation()
{
    // While drawing runs unpaused the caller's next key is most likely
    // Space on Pause; otherwise it is the next number.
    if (autoDrawRunning())
        cPause->setFocus();
    else
        Text1->setFocus();
}
