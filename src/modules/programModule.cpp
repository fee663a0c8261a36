// SPDX-License-Identifier: GPL-3.0-or-later
#include "programModule.h"

#include "moduleAbi.h"
#include "moduleAbiValue.h"
#include "moduleFile.h"
#include "shell/errors/runTimeError.h"
#include "shell/settings/mod_ini_Stuff.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace ProgramModule {

namespace {

std::recursive_mutex g_loading;

// A module file the loader has mapped, by its device and inode, with the
// descriptor it was loaded through.
struct Loaded
{
    dev_t device;
    ino_t inode;
    void *handle;
};
// Every file loaded keeps its descriptor open for the rest of the run: the
// loader knows a loaded module by the name it was given, and a number
// reused by a later descriptor would name that module again.
std::vector<Loaded> g_loaded;

int openModule(const QString &path)
{
    const QByteArray bytes = mod_ini_Stuff::pathBytes(path);
    int fd;
    // Not blocking: a FIFO in the module's place must not hold up the
    // opening; the check refuses it.
    do {
        fd = ::open(bytes.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

// The module open at fd, loaded through the descriptor itself, so that the
// loader maps the very file that was checked: given a path, it would look
// for the file in folders of its own first (glibc-hwcaps/, haswell/, tls/,
// x86_64/ beside it) and could load another file than the one checked.
// Takes fd over. Null with the loader's reason when it cannot be loaded.
void *load(int fd, const QString &path, QString *reason)
{
    struct stat st = {};
    if (::fstat(fd, &st) == 0) {
        for (const Loaded &module : g_loaded) {
            if (module.device == st.st_dev && module.inode == st.st_ino) {
                ::close(fd);
                return module.handle;
            }
        }
    }
    const QByteArray name = "/proc/self/fd/" + QByteArray::number(fd);
    void *handle = ::dlopen(name.constData(), RTLD_LAZY | RTLD_LOCAL);
    if (!handle) {
        const char *why = ::dlerror();
        *reason = QString::fromLocal8Bit(why ? why : "unknown reason")
                      .replace(QString::fromLatin1(name), QDir::toNativeSeparators(path));
        ::close(fd);
        return nullptr;
    }
    g_loaded.push_back({st.st_dev, st.st_ino, handle});
    return handle;
}

} // namespace

std::recursive_mutex &loading()
{
    return g_loading;
}

QFunctionPointer resolve(const char *fileName, const char *symbol, QString *failure)
{
    return resolveFile(QCoreApplication::applicationDirPath() + QLatin1Char('/') + QString::fromLatin1(fileName),
                       symbol, failure);
}

QFunctionPointer resolveFile(const QString &path, const char *symbol, QString *failure)
{
    const std::lock_guard<std::recursive_mutex> lock(g_loading);
    const QFileInfo info(path);
    const QString file
        = QStringLiteral("the file %1 in %2").arg(info.fileName(), QDir::toNativeSeparators(info.absolutePath()));
    const QString reinstall = QStringLiteral(": install Kalvex again");
    const int fd = openModule(path);
    if (fd < 0) {
        *failure = file + QStringLiteral(" is missing or cannot be read") + reinstall;
        return nullptr;
    }
    const ModuleFile::Fault fault = ModuleFile::check(fd);
    if (fault != ModuleFile::Fault::None)
        ::close(fd);
    switch (fault) {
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
    QString reason;
    void *handle = load(fd, path, &reason);
    if (!handle) {
        *failure = file + QStringLiteral(" could not be loaded (%1)").arg(reason) + reinstall;
        return nullptr;
    }
    const auto abi = reinterpret_cast<KalvexModuleAbi>(::dlsym(handle, KALVEX_MODULE_ABI_ENTRY));
    const QFunctionPointer function = abi ? reinterpret_cast<QFunctionPointer>(::dlsym(handle, symbol)) : nullptr;
    // What is refused stays loaded, unused: unloading it could leave
    // behind what it registered with the libraries it shares with the
    // program.
    if (!function) {
        // Another library in the module's place.
        *failure = file + QStringLiteral(" is not the part of Kalvex it should be") + reinstall;
        return nullptr;
    }
    if (std::strcmp(abi(), KALVEX_MODULE_ABI) != 0) {
        *failure = file + QStringLiteral(" is from another version of Kalvex") + reinstall;
        return nullptr;
    }
    return function;
}

void raiseNotStarted(const QString &what, const QString &failure)
{
    Err::Raise(Err::CannotCreateObject, what + QStringLiteral(" could not be started: ") + failure);
}

} // namespace ProgramModule
