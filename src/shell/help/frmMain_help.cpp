// SPDX-License-Identifier: GPL-3.0-or-later
// The help window and the About box, opened from the Help menu.
#include "shell/mainwindow/frmMain.h"

#include "frmHelp.h"
#include "printing/printLoader.h"
#include "printing/printPreparation.h"
#include "shell/about/frmAbout.h"
#include "shell/widgets/secondaryWindow.h"

#include <QAction>

void frmMain::connectHelp()
{
    connect(mnuHelp, &QAction::triggered, this, &frmMain::mnuHelp_Click);
    connect(mnuAbout, &QAction::triggered, this, &frmMain::mnuAbout_Click);
}

void frmMain::mnuHelp_Click()
{
    // The lambda runs Form_Load before it returns, so showSecondaryWindow gets a window whose text
    // is already loaded.
    showSecondaryWindow(m_help, [] {
        auto *window = new frmHelp;
        window->Form_Load();
        return window;
    });
}

void frmMain::mnuAbout_Click()
{
    showSecondaryWindow(m_about, [] {
        auto *window = new frmAbout;
        window->Form_Load();
        return window;
    });
}

void frmMain::closeHelpWindows()
{
    // Either window may never have been opened, so each is tested before it is closed.
    if (m_about)
        m_about->close();
    if (m_help)
        m_help->close();
}

void frmMain::stopPrinting()
{
    PrintLoader::stopPrinting();
}

void frmMain::releaseHelpWindows()
{
    // Deleting null does nothing, so a window that was never opened needs no test here.
    delete m_about.data();
    delete m_help.data();
}

void frmMain::preparePrinting()
{
    // Nothing is made once m_ended is set, and a second call leaves the existing preparation
    // alone.
    if (m_ended || m_printPreparation)
        return;
    m_printPreparation = new PrintPreparation;
    // As a child of the main window, the preparation is deleted with it at the latest.
    m_printPreparation->setParent(this);
    m_printPreparation->start();
}

void frmMain::endPrintPreparation()
{
    if (m_printPreparation)
        m_printPreparation->end();
}

frmHelp *frmMain::helpWindow() const
{
    return m_help.data();
}

frmAbout *frmMain::aboutWindow() const
{
    return m_about.data();
}
