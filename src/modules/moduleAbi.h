// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Every module of the program tells which build of the interfaces between
// it and the program it was made with; the program loads only a module of
// its own build. The value changes with the program's version and with any
// change of the headers those interfaces are declared in, so a module left
// from another version is refused before anything of it is called.
extern "C" {
using KalvexModuleAbi = const char *(*)();
}
#define KALVEX_MODULE_ABI_ENTRY "kalvexModuleAbi"
