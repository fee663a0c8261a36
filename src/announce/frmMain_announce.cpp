// SPDX-License-Identifier: GPL-3.0-or-later
// The bingo announcement: the Bingo button holds (or resumes) automatic
// drawing and lays the flashing word over the whole main window.
#include "shell/mainwindow/frmMain.h"

#include "bingoFlash.h"
#include "frmBingo.h"
#include "shell/widgets/secondaryWindow.h"

#include <QPushButton>

void frmMain::connectAnnounce()
{
    connect(cBingo, &QPushButton::clicked, this, &frmMain::cBingo_Click);
}

void frmMain::cBingo_Click()
{
    // A running draw pauses, a paused one resumes.
    pauseOrResumeAutoDraw();

    const auto create = [this] {
        auto *window = new frmBingo(BingoFlashState, this);
        // The caller types the next number as soon as the word is gone.
        connect(window, &frmBingo::closed, this, &frmMain::focusAfterOperation);
        return window;
    };
    if (!m_bingo)
        m_bingo = create();
    frmBingo *bingo = m_bingo.data();
    bingo->Form_Load();
    // Having no frame, it covers the main window's outer rectangle exactly,
    // wherever the main window is and whatever its size.
    bingo->setGeometry(frameGeometry());
    bingo->showOpeningWord();

    showSecondaryWindow(m_bingo, create);
    displayBingo();
}

frmBingo *frmMain::bingoWindow() const
{
    return m_bingo.data();
}
