// SPDX-License-Identifier: GPL-3.0-or-later
// The help window and the About box, opened from the Help menu.
#include "helpMenu.h"

#include "frmHelp.h"
#include "printing/printLoader.h"
#include "printing/printPreparation.h"
#include "shell/about/frmAbout.h"
#include "shell/widgets/secondaryWindow.h"

#include <QAction>

HelpMenu::HelpMenu(const HelpMenuControls &controls)
    : HelpMenuControls(controls)
{
    // The actions come from the controls copied into the private base, so they must exist before
    // the menu is constructed.
    connect(mnuHelp, &QAction::triggered, this, &HelpMenu::mnuHelp_Click);
    connect(mnuAbout, &QAction::triggered, this, &HelpMenu::mnuAbout_Click);
}

void HelpMenu::mnuHelp_Click()
{
    showSecondaryWindow(m_help, [] {
        auto *window = new frmHelp;
        window->Form_Load();
        return window;
    });
}

void HelpMenu::mnuAbout_Click()
{
    showSecondaryWindow(m_about, [] {
        auto *window = new frmAbout;
        window->Form_Load();
        return window;
    });
}

void HelpMenu::closeHelpWindows()
{
    // The QPointers turn null when their window is deleted elsewhere, so the test covers a window
    // already gone as well as one never opened.
    if (m_about)
        m_about->close();
    if (m_help)
        m_help->close();
}

void HelpMenu::stopPrinting()
{
    PrintLoader::stopPrinting();
}

void HelpMenu::releaseHelpWindows()
{
    delete m_about.data();
    delete m_help.data();
}

void HelpMenu::preparePrinting()
{
    // A preparation that still exists is kept; had it been deleted, the QPointer would be null and
    // a new one would be made.
    if (m_printPreparation)
        return;
    m_printPreparation = new PrintPreparation;
    // The owner is the window handed in with the controls, not this menu, so the preparation can
    // outlive the menu.
    m_printPreparation->setParent(window);
    m_printPreparation->start();
}

void HelpMenu::endPrintPreparation()
{
    if (m_printPreparation)
        m_printPreparation->end();
}

frmHelp *HelpMenu::helpWindow() const
{
    return m_help.data();
}

frmAbout *HelpMenu::aboutWindow() const
{
    return m_about.data();
}
