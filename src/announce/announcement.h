// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "bingoFlash.h"

#include <QObject>
#include <QPointer>

class AnnouncementHost;
class MainWindowAccess;
class QPushButton;
class frmBingo;

// The main window's controls that the announcement drives: the Bingo
// button, and the window the word is laid over.
struct AnnouncementControls
{
    QPushButton *cBingo = nullptr;
    QWidget *window = nullptr;
};

// The bingo announcement: the Bingo button holds (or resumes) automatic
// drawing and lays the flashing word over the whole main window.
class Announcement : public QObject, private AnnouncementControls
{
    Q_OBJECT

public:
    Announcement(const AnnouncementControls &controls, AnnouncementHost &host);

    void cBingo_Click();
    frmBingo *bingoWindow() const;

signals:
    // The word is up, or up again, on the main window.
    void announced();

private:
    friend class MainWindowAccess;

    AnnouncementHost &m_host;
    // The flash phase and step belong to the run, not to one showing of
    // the window.
    BingoFlash::State BingoFlashState;
    QPointer<frmBingo> m_bingo;
};
