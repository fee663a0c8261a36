// SPDX-License-Identifier: GPL-3.0-or-later
// The bingo announcement: the Bingo button holds (or resumes) automatic
// drawing and lays the flashing word over the whole main window.
#include "announcement.h"

#include "announcementHost.h"
#include "frmBingo.h"
#include "shell/widgets/secondaryWindow.h"

#include <QGuiApplication>
#include <QPushButton>

Announcement::Announcement(const AnnouncementControls &controls, AnnouncementHost &host)
    : AnnouncementControls(controls)
    , m_host(host)
{
    connect(cBingo, &QPushButton::clicked, this, &Announcement::cBingo_Click);
}

void Announcement::cBingo_Click()
{
    // A running draw pauses, a paused one resumes.
    m_host.pauseOrResumeAutoDraw();

    // A Wayland compositor places every window itself, wherever it likes:
    // there the announcement is laid over the main window's area inside it.
    const bool inside = QGuiApplication::platformName() == QLatin1String("wayland");
    const auto create = [this, inside] {
        auto *bingo = new frmBingo(BingoFlashState, window);
        if (inside)
            bingo->setWindowFlags(Qt::Widget);
        // The caller types the next number as soon as the word is gone.
        connect(bingo, &frmBingo::closed, this, [this] { m_host.focusAfterOperation(); });
        return bingo;
    };
    if (!m_bingo)
        m_bingo = create();
    frmBingo *bingo = m_bingo.data();
    bingo->Form_Load();
    // Having no frame, it covers the main window's outer rectangle exactly,
    // wherever the main window is and whatever its size.
    bingo->setGeometry(inside ? window->rect() : window->frameGeometry());
    bingo->showOpeningWord();

    showSecondaryWindow(m_bingo, create);
    emit announced();
}

frmBingo *Announcement::bingoWindow() const
{
    return m_bingo.data();
}
