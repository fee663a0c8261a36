// SPDX-License-Identifier: GPL-3.0-or-later
#include "programModule.h"

#include "moduleFile.h"
#include "shell/errors/runTimeError.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>

namespace ProgramModule {

QFunctionPointer resolve(const char *fileName, const char *symbol, QString *failure)
{
    // The full path keeps the working directory and the library search path from choosing another
    // file.
    return resolveFile(QCoreApplication::applicationDirPath() + QLatin1Char('/') + QString::fromLatin1(fileName),
                       symbol, failure);
}

QFunctionPointer resolveFile(const QString &path, const char *symbol, QString *failure)
{
    const QFileInfo info(path);
    // Every failure text starts with this and ends with the advice below, as in "the file a.so in
    // /opt/b is missing or cannot be read: install Kalvex again".
    const QString file
        = QStringLiteral("the file %1 in %2").arg(info.fileName(), QDir::toNativeSeparators(info.absolutePath()));
    const QString reinstall = QStringLiteral(": install Kalvex again");
    // Each fault fills in failure and returns before QLibrary sees the file; only None goes on to
    // the load.
    switch (ModuleFile::check(path)) {
    case ModuleFile::Fault::None:
        break;
    case ModuleFile::Fault::Missing:
        *failure = file + QStringLiteral(" is missing or cannot be read") + reinstall;
        return nullptr;
    case ModuleFile::Fault::NotLibrary:
        *failure = file + QStringLiteral(" is not a program library") + reinstall;
        return nullptr;
    case ModuleFile::Fault::CutShort:
        *failure = file + QStringLiteral(" is damaged (it is cut short)") + reinstall;
        return nullptr;
    }
    // Destroying a QLibrary does not unload its library, so the function returned stays valid
    // after this local object is gone.
    QLibrary module(path);
    if (!module.load()) {
        *failure = file + QStringLiteral(" could not be loaded (%1)").arg(module.errorString()) + reinstall;
        return nullptr;
    }
    const QFunctionPointer function = module.resolve(symbol);
    if (!function) {
        // Another library in the module's place: it is not used.
        module.unload();
        *failure = file + QStringLiteral(" is not the part of Kalvex it should be") + reinstall;
    }
    // Null when the symbol was not found, with failure set above; on success failure is left
    // untouched.
    return function;
}

void raiseNotStarted(const QString &what, const QString &failure)
{
    // The two texts join into one sentence, so failure begins in lower case, as the texts of
    // resolveFile do.
    Err::Raise(Err::CannotCreateObject, what + QStringLiteral(" could not be started: ") + failure);
}

} // namespace ProgramModule
