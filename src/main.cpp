// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/startup/commandLine.h"
#include "shell/startup/modMain.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char *argv[])
{
    // Answered before Qt starts: no display is needed and no window opens.
    if (const auto text = CommandLine::answer(argc, argv)) {
        std::fputs(text->c_str(), stdout);
        return std::fflush(stdout) == 0 ? 0 : 1;
    }
    QApplication app(argc, argv);
    app.setQuitOnLastWindowClosed(false);
    modMain::Main();
    return app.exec();
}
