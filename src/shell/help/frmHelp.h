// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QMainWindow>

class MainWindowAccess;
class QAction;
class TestHooks;
class RichTextView;

// The help window's controls.
struct frmHelpControls
{
    // txtHelp: the help text, read-only, fills the window.
    RichTextView *txtHelp = nullptr;
    // mnuExit: "Exit" on the menu bar, closes the window.
    QAction *mnuExit = nullptr;
    // mnuPrint: "Print" on the menu bar, prints the text or its selection.
    QAction *mnuPrint = nullptr;
};

// "Pellam Help": shows help.txt from the program's own folder, as rich text
// when it is in rich text format, and prints it. A fixed tool window, loaded
// afresh each time it is opened.
class frmHelp : public QMainWindow, private frmHelpControls
{
    Q_OBJECT

public:
    frmHelp();

    void Form_Load();

    // help.txt beside the running executable (symbolic links resolved, so
    // an installed bin/kalvex link finds the file beside the real program).
    static QString helpFilePath();

private:
    // The tests' one way in to the controls.
    friend class MainWindowAccess;
    // Tests read another file, through TestHooks (tests/support/testHooks.h)
    // and nothing else; an empty path restores the real one.
    friend class TestHooks;
    static void setHelpFilePath(const QString &path);

    void mnuExit_Click();
    void mnuPrint_Click();
    void showText(const QByteArray &data);
};
