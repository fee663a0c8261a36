// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class SavedSettings;
class frmMain;

namespace modMain {

// Starts the program: the main window loaded, the settings folder and file
// ready, the settings loaded, the displays built, the window shown.
frmMain *Main();

bool FolderExists(const QString &path);
// The folder and file are named after the running executable, so a renamed
// copy keeps settings of its own.
QString settingsFolder();
QString settingsFile();

// Also removes what saves killed before their end left beside the file.
void LoadSettings(SavedSettings &settings);
// Writes nothing when LoadSettings found the file unreadable. False, with
// the reason in failure (if given), when the file could not be written.
bool SaveSettings(const SavedSettings &settings, QString *failure = nullptr);
bool SaveValues(const QString &fontSize, const QString &autoCallSeconds, QString *failure = nullptr);

} // namespace modMain
