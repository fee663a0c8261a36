// SPDX-License-Identifier: GPL-3.0-or-later
// How long Help > Help takes with a help file of one line as long as the
// size limit allows (4 MiB less a byte), with blanks between its words and
// without any: from the menu command until the help window is shown and
// painted, all of which runs on the window thread, so the main window waits
// that long. Goal: under one second each.
//
// Runs on the offscreen platform unless QT_QPA_PLATFORM says otherwise.
// Usage: bench_helpfile [--runs N]   (default 5)

#include "benchProgram.h"
#include "benchStats.h"
#include "shell/help/frmHelp.h"
#include "shell/help/helpText.h"
#include "shell/widgets/richTextView.h"
#include "testHooks.h"

#include <QAction>
#include <QElapsedTimer>
#include <QFile>

#include <cstdlib>
#include <cstring>
#include <vector>

int main(int argc, char *argv[])
{
    const int runs = Bench::intOption(argc, argv, "--runs", 5, 1);
    Bench::quietPlatformNotes();
    QTemporaryDir appData;
    Bench::prepareEnvironment(appData);
    QApplication app(argc, argv);
    frmMain *f = Bench::startProgram(app);
    if (!f)
        return 1;

    const QString path = appData.filePath(QStringLiteral("help.txt"));
    TestHooks::setHelpFilePath(path);
    bool met = true;
    for (const char *word : {"bingo ", "x"}) {
        QByteArray line;
        line.reserve(HelpText::maxFileSize);
        while (line.size() + qsizetype(std::strlen(word)) < HelpText::maxFileSize)
            line += word;
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(line) != line.size())
            return 1;
        file.close();
        std::vector<double> ms;
        for (int r = 0; r < runs; ++r) {
            QElapsedTimer t;
            t.start();
            ui(f)->mnuHelp->trigger();
            frmHelp *w = helpWindow(f);
            if (!w || !QTest::qWaitForWindowExposed(w))
                return 1;
            ui(w)->txtHelp->grab();
            ms.push_back(double(t.nsecsElapsed()) / 1e6);
            w->close();
            QCoreApplication::processEvents();
        }
        const Bench::Stats s = Bench::statsOf(ms);
        std::printf("one line of %lld bytes, %s, %d runs: %s, max %.1f ms\n", qlonglong(line.size()),
                    std::strlen(word) > 1 ? "words and blanks" : "no blank", runs, Bench::spread(s, 1, "ms").c_str(),
                    s.max);
        met = met && s.max < 1000;
    }
    std::printf("goal (under 1 s): %s\n", met ? "met" : "NOT met");
    return met ? 0 : 2;
}
