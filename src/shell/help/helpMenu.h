// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QPointer>

class MainWindowAccess;
class PrintPreparation;
class QAction;
class frmAbout;
class frmHelp;

// The main window's Help menu items, and the window the print preparation
// belongs to.
struct HelpMenuControls
{
    QAction *mnuHelp = nullptr;
    QAction *mnuAbout = nullptr;
    QObject *window = nullptr;
};

// The Help menu: the help window and the About box, closed when the main
// window closes and deleted with it; and the printing support, made ready
// after the first frame and stopped before the toolkit goes.
class HelpMenu : public QObject, private HelpMenuControls
{
    Q_OBJECT

public:
    explicit HelpMenu(const HelpMenuControls &controls);

    void mnuHelp_Click();
    void mnuAbout_Click();
    frmHelp *helpWindow() const;
    frmAbout *aboutWindow() const;

    void closeHelpWindows();
    void releaseHelpWindows();
    // Cancels the prints under way (the help text's, the cards') and waits
    // for their threads: before the window and the toolkit go.
    void stopPrinting();
    // The print module made ready (a child of the window, made once); its
    // worker is waited for on every way out.
    void preparePrinting();
    void endPrintPreparation();

private:
    friend class MainWindowAccess;

    QPointer<frmHelp> m_help;
    QPointer<frmAbout> m_about;
    QPointer<PrintPreparation> m_printPreparation;
};
