// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFunctionPointer>
#include <QString>

#include <mutex>

namespace ProgramModule {

// Loads the module fileName from beside the executable (where it lies in
// the build tree as installed) and returns its function symbol, or null
// with the reason in failure, in the caller's words. A loaded module stays
// loaded. Any thread may load a module.
QFunctionPointer resolve(const char *fileName, const char *symbol, QString *failure);
// The same for the module at path. The file is opened once and the file
// checked is the file loaded, with no search of other folders. A file that
// is not whole by its own headers is refused before it is loaded, and one
// from another build of the program before anything of it is called.
QFunctionPointer resolveFile(const QString &path, const char *symbol, QString *failure);

// Raises the run-time error for a module that could not be loaded: "WHAT
// could not be started: " and the reason.
void raiseNotStarted(const QString &what, const QString &failure);

// The module's entry point, kept in `cache` once found; null, with the
// error raised, each time the module cannot be loaded.
// Held while a module is loaded and its entry points are kept.
std::recursive_mutex &loading();

template <typename Entry> Entry entryPoint(Entry &cache, const char *fileName, const char *symbol, const QString &what)
{
    const std::lock_guard<std::recursive_mutex> lock(loading());
    if (!cache) {
        QString failure;
        cache = reinterpret_cast<Entry>(resolve(fileName, symbol, &failure));
        if (!cache)
            raiseNotStarted(what, failure);
    }
    return cache;
}

} // namespace ProgramModule
