// SPDX-License-Identifier: GPL-3.0-or-later
// The bingo announcement: the Bingo button holds (or resumes) automatic
// drawing and lays the flashing word over the whole main window.
#include "shell/mainwindow/frmMain.h"

#include "bingoFlash.h"
#include "frmBingo.h"
#include "shell/widgets/secondaryWindow.h"

#include <QGuiApplication>
#include <QPushButton>

void frmMain::connectAnnounce()
{
    connect(cBingo, &QPushButton::clicked, this, &frmMain::cBingo_Click);
}

void frmMain::cBingo_Click()
{
    // A running draw pauses, a paused one resumes.
    pauseOrResumeAutoDraw();

    // A Wayland compositor places every window itself, wherever it likes:
    // there the announcement is laid over the main window's area inside it.
    const bool inside = QGuiApplication::platformName() == QLatin1String("wayland");
    const auto create = [this, inside] {
        auto *window = new frmBingo(BingoFlashState, this);
        if (inside)
            window->setWindowFlags(Qt::Widget);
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
    bingo->setGeometry(inside ? rect() : frameGeometry());
    bingo->showOpeningWord();

    showSecondaryWindow(m_bingo, create);
    displayBingo();
}

frmBingo *frmMain::bingoWindow() const
{
    return m_bingo.data();
}
