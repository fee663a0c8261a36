// SPDX-License-Identifier: GPL-3.0-or-later
#include "programModule.h"

#include "shell/errors/runTimeError.h"

#include <QCoreApplication>
#include <QLibrary>

namespace ProgramModule {

QFunctionPointer resolve(const char *fileName, const char *symbol, QString *failure)
{
    QLibrary module(QCoreApplication::applicationDirPath() + QLatin1Char('/') + QString::fromLatin1(fileName));
    if (!module.load()) {
        *failure = module.errorString();
        return nullptr;
    }
    const QFunctionPointer function = module.resolve(symbol);
    if (!function)
        *failure = module.errorString();
    return function;
}

void raiseNotStarted(const QString &what, const QString &failure)
{
    Err::Raise(Err::CannotCreateObject, what + QStringLiteral(" could not be started: ") + failure);
}

} // namespace ProgramModule
