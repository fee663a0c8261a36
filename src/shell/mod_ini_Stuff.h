#pragma once

#include <QString>

// One value of a settings file at a time; the file is opened and closed
// inside each call and nothing is held between calls.
namespace mod_ini_Stuff {

// Full path of the program's settings file.
extern QString IniFile;

// The value, or defaultValue when the file, the section or the key is
// missing or the value is empty. "" when the file cannot be read at all.
QString ReadIni(const QString &file, const QString &section, const QString &key, const QString &defaultValue);

// Replaces the file as a whole, so a crash or a full disk mid-write leaves
// the old file in place, never a torn one. False when nothing was written.
bool WriteIni(const QString &file, const QString &section, const QString &key, const QString &value);

} // namespace mod_ini_Stuff
