// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <utility>

// One value of a settings file at a time; the file is opened and closed
// inside each call and nothing is held between calls.
//
// Only a regular file of at most maxFileSize bytes is read. Anything else at
// its place (a FIFO, a device, a folder, a file too large to be settings) is
// unreadable: it is never opened in a way that could block or read without
// end, and it is never written over.
namespace mod_ini_Stuff {

// Full path of the program's settings file.
extern QString IniFile;

// A settings file is a few hundred bytes.
constexpr qsizetype maxFileSize = 1 << 20;

// The value, or defaultValue when the file, the section or the key is
// missing or the value is empty. "" when the file cannot be read at all.
QString ReadIni(const QString &file, const QString &section, const QString &key, const QString &defaultValue);

// Replaces the file as a whole, so a crash or a full disk mid-write leaves
// the old file in place, never a torn one. The new file is on disk before
// it takes the old one's place and keeps the old one's permissions and
// owner; a symbolic link is written through to its target. A file that is
// unreadable, or read-only, is left as it is. False when nothing was written.
bool WriteIni(const QString &file, const QString &section, const QString &key, const QString &value);
// Several keys of one section, in one replacement of the file: a crash
// leaves the old values or the new ones, never a mix. Each key is written
// as WriteIni writes it, in the order given. When nothing was written,
// failure (if given) tells why, as a clause: "no space left on device".
bool WriteIniValues(const QString &file, const QString &section, const QList<std::pair<QString, QString>> &values,
                    QString *failure = nullptr);
// The system's words for an errno value, as a clause.
QString reasonOf(int error);

// Removes what saves of the file killed before their end left beside it;
// what a running save holds is left alone.
void RemoveLeftovers(const QString &file);

// What one reading of a settings file found.
struct IniContent
{
    enum class State { Read, Missing, Unreadable };
    State state = State::Missing;
    QByteArray data;
};
IniContent LoadIni(const QString &file);
// ReadIni's answer, from a file already read.
QString ValueOf(const IniContent &content, const QString &section, const QString &key, const QString &defaultValue);

// Names in the file system are bytes. A QString holds them so that any
// bytes come back unchanged: valid UTF-8 is decoded as such, and each byte
// that is not is kept as the lone surrogate U+DC80 to U+DCFF, which valid
// UTF-8 never gives. pathBytes(pathFromBytes(b)) == b for all b.
QString pathFromBytes(const QByteArray &bytes);
QByteArray pathBytes(const QString &path);

} // namespace mod_ini_Stuff
