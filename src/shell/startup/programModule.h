// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFunctionPointer>
#include <QString>

namespace ProgramModule {

// Loads the module fileName from beside the executable (where it lies in
// the build tree as installed) and returns its function symbol, or null
// with the reason in failure. A loaded module stays loaded.
QFunctionPointer resolve(const char *fileName, const char *symbol, QString *failure);

} // namespace ProgramModule
