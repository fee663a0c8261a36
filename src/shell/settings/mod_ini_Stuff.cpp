// SPDX-License-Identifier: GPL-3.0-or-later
#include "mod_ini_Stuff.h"

#include "iniText.h"

#include <QRandomGenerator>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>

namespace mod_ini_Stuff {

QString IniFile;

namespace {

using State = IniContent::State;

template <typename Call> auto retried(Call call)
{
    decltype(call()) result;
    do {
        result = call();
    } while (result == -1 && errno == EINTR);
    return result;
}

// The file is looked at before it is opened, so that a FIFO never blocks the
// open and a device is never opened at all; once open it is looked at again,
// should something else have taken the name in between.
State readBounded(const QByteArray &path, QByteArray *data, struct stat *found)
{
    struct stat named = {};
    if (::stat(path.constData(), &named) != 0)
        return errno == ENOENT ? State::Missing : State::Unreadable;
    if (!S_ISREG(named.st_mode) || named.st_size > maxFileSize)
        return State::Unreadable;
    const int fd = retried([&] { return ::open(path.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC); });
    if (fd < 0)
        return State::Unreadable;

    State state = State::Unreadable;
    struct stat opened = {};
    if (::fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode) && opened.st_size <= maxFileSize) {
        // Read to the end; a file that has grown past the limit meanwhile
        // shows it by giving more than maxFileSize bytes.
        qsizetype capacity = qsizetype(opened.st_size) + 1;
        QByteArray bytes(capacity, Qt::Uninitialized);
        qsizetype size = 0;
        for (;;) {
            if (size == capacity) {
                if (capacity > maxFileSize)
                    break;
                capacity = maxFileSize + 1;
                bytes.resize(capacity);
            }
            const ssize_t n = retried([&] { return ::read(fd, bytes.data() + size, size_t(capacity - size)); });
            if (n < 0) {
                size = -1;
                break;
            }
            if (n == 0)
                break;
            size += n;
        }
        if (size >= 0 && size <= maxFileSize) {
            bytes.truncate(size);
            *data = bytes;
            *found = opened;
            state = State::Read;
        }
    }
    ::close(fd);
    return state;
}

// The file a path names once its symbolic links are followed: a save
// replaces the target and the link stays. A link to nowhere names the file
// it would create. Empty when the links cannot be followed.
QByteArray resolvedPath(QByteArray path)
{
    for (int depth = 0; depth < 40; ++depth) {
        struct stat st = {};
        if (::lstat(path.constData(), &st) != 0 || !S_ISLNK(st.st_mode))
            return path;
        QByteArray target(PATH_MAX, Qt::Uninitialized);
        const ssize_t n = ::readlink(path.constData(), target.data(), size_t(target.size()));
        if (n < 0 || n >= target.size())
            return QByteArray();
        target.truncate(n);
        if (!target.startsWith('/'))
            target.prepend(path.left(path.lastIndexOf('/') + 1));
        path = target;
    }
    return QByteArray();
}

// A read-only file stays as it is: writing to it fails. Root may write any
// file, so for root too the file's own write bits decide.
bool mayWrite(const QByteArray &path, const struct stat &found)
{
    return ::faccessat(AT_FDCWD, path.constData(), W_OK, AT_EACCESS) == 0
        && (found.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) != 0;
}

bool sameFile(int fd, const QByteArray &path)
{
    struct stat opened = {};
    struct stat named = {};
    return ::fstat(fd, &opened) == 0 && ::lstat(path.constData(), &named) == 0 && opened.st_dev == named.st_dev
        && opened.st_ino == named.st_ino;
}

// What a killed save left at a temporary file's name is removed; what a
// running save holds (it keeps its file locked) is not, nor a folder.
void removeLeftover(const QByteArray &temporary)
{
    struct stat named = {};
    if (::lstat(temporary.constData(), &named) != 0 || S_ISDIR(named.st_mode))
        return;
    if (!S_ISREG(named.st_mode)) {
        ::unlink(temporary.constData());
        return;
    }
    const int fd
        = retried([&] { return ::open(temporary.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC); });
    if (fd < 0)
        return;
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && sameFile(fd, temporary))
        ::unlink(temporary.constData());
    ::close(fd);
}

// The temporary files of the saves of a settings file are named after it:
// its name, ".tmp-" and eight hex digits; earlier versions used its name
// and ".tmp" alone.
constexpr char temporaryMark[] = ".tmp";
constexpr int temporaryDigits = 8;

bool isTemporaryOf(const QByteArray &entry, const QByteArray &name)
{
    const QByteArray prefix = name + temporaryMark;
    if (entry == prefix)
        return true;
    if (entry.size() != prefix.size() + 1 + temporaryDigits || !entry.startsWith(prefix)
        || entry.at(prefix.size()) != '-')
        return false;
    for (qsizetype i = prefix.size() + 1; i < entry.size(); ++i) {
        if (!isxdigit(uchar(entry.at(i))))
            return false;
    }
    return true;
}

void removeLeftovers(const QByteArray &path)
{
    const qsizetype slash = path.lastIndexOf('/');
    const QByteArray folder = path.left(slash + 1);
    const QByteArray name = path.mid(slash + 1);
    DIR *dir = ::opendir(folder.isEmpty() ? "." : folder.constData());
    if (!dir)
        return;
    QList<QByteArray> found;
    while (const dirent *entry = ::readdir(dir)) {
        const QByteArray entryName(entry->d_name);
        if (isTemporaryOf(entryName, name))
            found.append(folder + entryName);
    }
    ::closedir(dir);
    for (const QByteArray &temporary : found)
        removeLeftover(temporary);
}

// A new temporary file of a name no other save uses (and that nothing else
// at a fixed name can block), locked until it has taken the settings
// file's place, so a later save knows it is not a leftover.
int openTemporary(const QByteArray &path, mode_t mode, QByteArray *temporary)
{
    for (int attempt = 0; attempt < 16; ++attempt) {
        *temporary = path + temporaryMark + '-'
            + QByteArray::number(QRandomGenerator::system()->generate(), 16).rightJustified(temporaryDigits, '0');
        const int fd = retried(
            [&] { return ::open(temporary->constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode); });
        if (fd < 0) {
            if (errno != EEXIST)
                return -1;
            continue;
        }
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && sameFile(fd, *temporary))
            return fd;
        ::close(fd);
    }
    return -1;
}

bool writeAll(int fd, const QByteArray &content)
{
    qsizetype done = 0;
    while (done < content.size()) {
        const ssize_t n
            = retried([&] { return ::write(fd, content.constData() + done, size_t(content.size() - done)); });
        if (n <= 0) {
            // A write that takes nothing has found the disk full.
            if (n == 0)
                errno = ENOSPC;
            return false;
        }
        done += n;
    }
    return true;
}

// The new content goes to a temporary file beside the old one, which is
// flushed to disk and only then renamed over it. A file that was there
// gives the new one its owner and permissions; a new file gets the usual
// permissions less the umask. On failure *error holds why.
bool replaceFile(const QByteArray &path, const QByteArray &content, const struct stat *old, int *error)
{
    removeLeftovers(path);
    QByteArray temporary;
    const int fd = openTemporary(path, old ? 0600 : 0666, &temporary);
    if (fd < 0) {
        *error = errno;
        return false;
    }
    const auto step = [error](bool done) {
        if (!done && *error == 0)
            *error = errno ? errno : EIO;
        return done;
    };
    *error = 0;
    bool done = true;
    if (old) {
        // The owner first: a change of owner clears the set-id bits.
        struct stat made = {};
        done = step(::fstat(fd, &made) == 0)
            && step((made.st_uid == old->st_uid && made.st_gid == old->st_gid)
                    || ::fchown(fd, old->st_uid, old->st_gid) == 0)
            && step(::fchmod(fd, old->st_mode & 07777) == 0);
    }
    done = done && step(writeAll(fd, content)) && step(::fsync(fd) == 0)
        && step(::rename(temporary.constData(), path.constData()) == 0);
    if (!done)
        ::unlink(temporary.constData());
    ::close(fd);
    if (done) {
        // The rename itself reaches the disk with the folder.
        const int folder = retried([&] {
            return ::open(path.left(path.lastIndexOf('/') + 1).append('.').constData(),
                          O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        });
        if (folder >= 0) {
            ::fsync(folder);
            ::close(folder);
        }
    }
    return done;
}

// The length of the valid UTF-8 sequence at the start of s, 0 if there is
// none (no overlong forms, no surrogates, nothing above U+10FFFF), and the
// character it encodes.
int decodeUtf8(const uchar *s, qsizetype n, char32_t *character)
{
    const uchar c = s[0];
    if (c < 0x80) {
        *character = c;
        return 1;
    }
    // The first byte gives the length, and the range of the second byte
    // that keeps out overlong forms, surrogates and what lies past U+10FFFF.
    int length = 0;
    uchar low = 0x80;
    uchar high = 0xBF;
    if (c >= 0xC2 && c <= 0xDF) {
        length = 2;
    } else if (c >= 0xE0 && c <= 0xEF) {
        length = 3;
        low = c == 0xE0 ? 0xA0 : 0x80;
        high = c == 0xED ? 0x9F : 0xBF;
    } else if (c >= 0xF0 && c <= 0xF4) {
        length = 4;
        low = c == 0xF0 ? 0x90 : 0x80;
        high = c == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    if (length > n || s[1] < low || s[1] > high)
        return 0;
    char32_t value = c & (0x7F >> length);
    for (int i = 1; i < length; ++i) {
        if (s[i] < 0x80 || s[i] > 0xBF)
            return 0;
        value = (value << 6) | (s[i] & 0x3F);
    }
    *character = value;
    return length;
}

} // namespace

IniContent LoadIni(const QString &file)
{
    IniContent content;
    struct stat found = {};
    content.state = readBounded(pathBytes(file), &content.data, &found);
    return content;
}

QString ValueOf(const IniContent &content, const QString &section, const QString &key, const QString &defaultValue)
{
    if (content.state == State::Unreadable)
        return QString();
    QByteArray value;
    if (content.state == State::Read) {
        switch (IniText::value(content.data, section.toUtf8(), key.toUtf8(), &value)) {
        case IniText::Lookup::Failed:
            return QString();
        case IniText::Lookup::Missing:
            value.clear();
            break;
        case IniText::Lookup::Found:
            break;
        }
    }
    const QString text = QString::fromUtf8(value);
    return text.isEmpty() && !defaultValue.isEmpty() ? defaultValue : text;
}

QString ReadIni(const QString &file, const QString &section, const QString &key, const QString &defaultValue)
{
    return ValueOf(LoadIni(file), section, key, defaultValue);
}

bool WriteIni(const QString &file, const QString &section, const QString &key, const QString &value)
{
    return WriteIniValues(file, section, {{key, value}});
}

bool WriteIniValues(const QString &file, const QString &section, const QList<std::pair<QString, QString>> &values,
                    QString *failure)
{
    int error = 0;
    const bool done = [&] {
        errno = 0;
        const QByteArray path = resolvedPath(pathBytes(file));
        if (path.isEmpty()) {
            error = errno ? errno : ELOOP;
            return false;
        }
        QByteArray data;
        struct stat found = {};
        errno = 0;
        const State state = readBounded(path, &data, &found);
        if (state == State::Unreadable) {
            error = errno ? errno : EINVAL;
            return false;
        }
        errno = 0;
        if (state == State::Read && !mayWrite(path, found)) {
            error = errno ? errno : EACCES;
            return false;
        }
        QByteArray updated = data;
        for (const auto &[key, value] : values)
            updated = IniText::withValue(updated, section.toUtf8(), key.toUtf8(), value.toUtf8());
        return replaceFile(path, updated, state == State::Read ? &found : nullptr, &error);
    }();
    if (!done && failure)
        *failure = reasonOf(error);
    return done;
}

QString reasonOf(int error)
{
    // As a clause of a sentence: "no space left on device".
    QString reason = QString::fromLocal8Bit(std::strerror(error));
    if (reason.size() > 1 && reason.at(0).isUpper() && !reason.at(1).isUpper())
        reason[0] = reason.at(0).toLower();
    return reason;
}

void RemoveLeftovers(const QString &file)
{
    const QByteArray path = resolvedPath(pathBytes(file));
    if (!path.isEmpty())
        removeLeftovers(path);
}

QString pathFromBytes(const QByteArray &bytes)
{
    QString path;
    path.reserve(bytes.size());
    const auto *s = reinterpret_cast<const uchar *>(bytes.constData());
    const qsizetype n = bytes.size();
    for (qsizetype i = 0; i < n;) {
        char32_t character = 0;
        const int length = decodeUtf8(s + i, n - i, &character);
        if (length == 0) {
            path += QChar(char16_t(0xDC00 + s[i++]));
        } else if (QChar::requiresSurrogates(character)) {
            path += QChar(QChar::highSurrogate(character));
            path += QChar(QChar::lowSurrogate(character));
            i += length;
        } else {
            path += QChar(char16_t(character));
            i += length;
        }
    }
    return path;
}

QByteArray pathBytes(const QString &path)
{
    QByteArray bytes;
    qsizetype run = 0; // start of the text not yet added
    for (qsizetype i = 0; i < path.size(); ++i) {
        const char16_t c = path.at(i).unicode();
        const bool escapedByte = c >= 0xDC80 && c <= 0xDCFF && !(i > 0 && path.at(i - 1).isHighSurrogate());
        if (!escapedByte)
            continue;
        bytes += QStringView(path).mid(run, i - run).toUtf8();
        bytes += char(c - 0xDC00);
        run = i + 1;
    }
    return bytes + QStringView(path).mid(run).toUtf8();
}

} // namespace mod_ini_Stuff
