// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

// Whether a module file is whole by its own ELF headers, checked before it
// is loaded: a file cut short (a partial copy, an interrupted update) would
// load, and fail with SIGBUS the first time its missing pages are used.
namespace ModuleFile {

enum class Fault {
    None,
    Missing,    // no such file, or it cannot be read
    NotLibrary, // not an ELF shared library of this machine
    CutShort,   // a segment, the section table or a section lies past its end
};

// The fault of the file at path, reading its headers only.
Fault check(const QString &path);
// The same for the file open at fd, which is left open and where it was.
Fault check(int fd);

// The bytes of the file from offset on, as many as it holds up to length.
using Reader = std::function<QByteArray(quint64 offset, quint64 length)>;

// The fault of a file of fileSize bytes, read through read.
Fault checkHeaders(const Reader &read, qint64 fileSize);

} // namespace ModuleFile
