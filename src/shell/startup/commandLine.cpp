// SPDX-License-Identifier: GPL-3.0-or-later
#include "commandLine.h"

#include "productInfo.h"

#include <cstring>

namespace CommandLine {

std::optional<std::string> answer(int argc, const char *const argv[])
{
    // Built before the loop because both answers use it: --version returns it alone, and --help
    // sets it under the usage line.
    const std::string version = std::string(ProductInfo::name) + ' ' + ProductInfo::version + '\n';
    // Starts at 1 because argv[0] is the program's own name. Matches are exact, so "--version=1"
    // is passed over, and "--help --version" gives the help text.
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--version") == 0)
            return version;
        if (std::strcmp(argv[i], "--help") == 0)
            return "Usage: kalvex\n" + version
                + "A caller's board for 75-ball bingo. It takes no arguments: start it\n"
                  "and work it with the mouse and the keyboard; Help > Help explains it.\n"
                  "\n"
                  "  --help     print this text and exit\n"
                  "  --version  print the version and exit\n"
                  "\n"
                  "Settings: $AppData/kalvex/kalvex.ini, or with AppData unset\n"
                  "${XDG_CONFIG_HOME:-~/.config}/kalvex/kalvex.ini. See kalvex(6).\n";
    }
    return std::nullopt;
}

} // namespace CommandLine
