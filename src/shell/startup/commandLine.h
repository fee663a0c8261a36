// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <optional>
#include <string>

// The program takes no arguments; only --help and --version answer, with a
// short text on standard output, before any window or display is touched.
// Every other argument is ignored.
namespace CommandLine {

// The text to print and exit on, or nothing to start the program. The
// first of --help and --version among the arguments decides.
std::optional<std::string> answer(int argc, const char *const argv[]);

} // namespace CommandLine
