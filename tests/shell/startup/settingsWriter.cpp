// SPDX-License-Identifier: GPL-3.0-or-later
// Saves the two settings over and over, as a session changing them does,
// each time a pair of equal numbers, and tells each save on a line, until
// it is killed.
#include "shell/settings/mod_ini_Stuff.h"

#include <cstdio>

int main(int argc, char *argv[])
{
    if (argc != 2)
        return 2;
    const QString file = QString::fromLocal8Bit(argv[1]);
    for (unsigned n = 0;; ++n) {
        const QString value = QString::number(n);
        if (!mod_ini_Stuff::WriteIniValues(file, QStringLiteral("Options"),
                                           {{QStringLiteral("FontSz"), value}, {QStringLiteral("AutoCallTm"), value}}))
            return 1;
        std::puts("saved");
        std::fflush(stdout);
    }
}
