// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QMainWindow>

class QAction;
class RichTextView;

// "Pellam Help": shows help.txt from the program's own folder, as rich text
// when it is in rich text format, and prints it. A fixed tool window, loaded
// afresh each time it is opened.
class frmHelp : public QMainWindow
{
    Q_OBJECT

public:
    frmHelp();

    RichTextView *txtHelp = nullptr;
    QAction *mnuExit = nullptr;
    QAction *mnuPrint = nullptr;

    void Form_Load();
    void mnuExit_Click();
    void mnuPrint_Click();

    // help.txt beside the running executable (symbolic links resolved, so
    // an installed bin/kalvex link finds the file beside the real program).
    static QString helpFilePath();
    // Tests read another file; an empty path restores the real one.
    static void setHelpFilePath(const QString &path);

private:
    void showText(const QByteArray &data);
};
