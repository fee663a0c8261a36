// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>

// The settings file's text, read and edited by the rules of INI files as
// the Windows profile functions keep them: sections and keys compare without regard to
// case, blanks around keys and values are dropped, quotes around a value are
// taken off, and a value comes back through a 2048-character buffer that
// also holds its terminating NUL. A NUL byte in the text ends a line, as a
// line break does, never the text.
namespace IniText {

constexpr int valueBufferSize = 2048;

enum class Lookup { Found, Missing, Failed };

// Missing when the section, the key or the whole text is absent; Failed when
// the text cannot be parsed at all.
Lookup value(const QByteArray &data, const QByteArray &section, const QByteArray &key, QByteArray *result);

// The text with key=value in the section: the first line of the key is
// replaced, or the key is added at the end of the section, or the section is
// appended. Every other line stays as it was, byte for byte.
QByteArray withValue(const QByteArray &data, const QByteArray &section, const QByteArray &key, const QByteArray &value);

} // namespace IniText
