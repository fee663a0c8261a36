// SPDX-License-Identifier: GPL-3.0-or-later
#include "modMain.h"

#include "endSignals.h"
#include "productInfo.h"
#include "settingsKeeper.h"
#include "shell/mainwindow/mainWindowStart.h"
#include "shell/settings/mod_ini_Stuff.h"
#include "shell/settings/savedSettings.h"
#include "shell/widgets/dialogFont.h"
#include "shell/widgets/programIcon.h"
#include "shell/widgets/programStyle.h"
#include "voice/voiceChoice.h"

#include <QApplication>
#include <QFileInfo>
#include <QMainWindow>
#include <QStandardPaths>

#include <sys/stat.h>

namespace modMain {

namespace {

// Whether the exit may write the settings file: not when the start found
// something it could not read, whose values were never shown and whose
// place is not the program's to take.
bool g_settingsMaySave = false;

QString appDataFolder()
{
    // The variable's bytes name the folder, whether or not they are UTF-8.
    const QByteArray appData = qgetenv("AppData");
    if (!appData.isEmpty())
        return mod_ini_Stuff::pathFromBytes(appData);
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
}

QString exeName()
{
    return QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
}

} // namespace

QString settingsFolder()
{
    return appDataFolder() + QLatin1Char('/') + exeName();
}

QString settingsFile()
{
    return settingsFolder() + QLatin1Char('/') + exeName() + QStringLiteral(".ini");
}

bool FolderExists(const QString &path)
{
    struct stat st = {};
    return ::stat(mod_ini_Stuff::pathBytes(path).constData(), &st) == 0 && S_ISDIR(st.st_mode);
}

frmMain *Main()
{
    VoiceChoice::VoiceIndex.clear();
    VoiceChoice::VoiceRate = 0;
    // Links the running windows to the installed desktop entry, so a dock
    // or task bar shows its name and icon for them.
    QApplication::setDesktopFileName(QString::fromUtf8(ProductInfo::desktopId));

    // The program's windows all use the dialog font, and so do the toolkit's
    // own (message boxes, the printer dialog). Set before the first widget:
    // a text box lays itself out in the application's font before it takes
    // its window's, and the desktop's default ("Sans Serif") would cost a
    // search through every installed font at start-up for nothing.
    QApplication::setFont(dialogFont());
    // Also before the first widget, since a menu bar asks the style for an
    // icon as it is built; the style chosen stays underneath.
    if (!qobject_cast<ProgramStyle *>(QApplication::style()))
        QApplication::setStyle(new ProgramStyle(QApplication::style()));
    // Every window of the program carries its icon, through the application.
    QApplication::setWindowIcon(programIcon());
    frmMain *form = MainWindowStart::load();
    QMainWindow *window = MainWindowStart::window(form);

    // One level only: the parent must exist. When the folder cannot be made
    // the program runs on the defaults and its saves fail quietly.
    const QString folder = settingsFolder();
    if (!FolderExists(folder))
        ::mkdir(mod_ini_Stuff::pathBytes(folder).constData(), 0777);
    mod_ini_Stuff::IniFile = settingsFile();

    LoadSettings(MainWindowStart::settings(form));
    auto *keeper = new SettingsKeeper(MainWindowStart::settings(form), window);
    MainWindowStart::watch(
        form, keeper, [keeper] { keeper->changed(); }, [keeper] { keeper->saveAtEnd(); });
    // The session manager asks before it ends the session; the end itself
    // may then come as a signal, or as the display going away.
    QObject::connect(qApp, &QGuiApplication::commitDataRequest, keeper, &SettingsKeeper::saveNow);
    EndSignals::install(window, [window, keeper] {
        keeper->endingFromOutside();
        window->close();
    });
    MainWindowStart::build(form);
    window->show();
    // Shortcut keys (Ctrl+K, the menus' Alt keys) work only in the active
    // window, and without a window manager nothing else makes it active.
    window->activateWindow();
    return form;
}

void LoadSettings(SavedSettings &settings)
{
    using mod_ini_Stuff::IniContent;
    using mod_ini_Stuff::ValueOf;

    mod_ini_Stuff::RemoveLeftovers(mod_ini_Stuff::IniFile);
    // The file is read once, for both values.
    const IniContent ini = mod_ini_Stuff::LoadIni(mod_ini_Stuff::IniFile);
    g_settingsMaySave = ini.state != IniContent::State::Unreadable;

    // A file that cannot be read gives "" rather than the default; the
    // board still needs a size and the list an item, so the defaults go in.
    QString size = ValueOf(ini, QStringLiteral("Options"), QStringLiteral("FontSz"), QStringLiteral("33"));
    if (size.isEmpty())
        size = QStringLiteral("33");
    settings.setFontSize(size);

    // The list takes only its own items; anything else leaves it at "10".
    QString seconds = ValueOf(ini, QStringLiteral("Options"), QStringLiteral("AutoCallTm"), QStringLiteral("10"));
    if (!settings.setAutoCallSeconds(seconds))
        settings.setAutoCallSeconds(QStringLiteral("10"));
}

bool SaveSettings(const SavedSettings &settings, QString *failure)
{
    return SaveValues(settings.fontSize(), settings.autoCallSeconds(), failure);
}

bool SaveValues(const QString &fontSize, const QString &autoCallSeconds, QString *failure)
{
    if (!g_settingsMaySave)
        return true;
    // Both in one replacement of the file: an exit cut short leaves the old
    // pair or the new one.
    return mod_ini_Stuff::WriteIniValues(
        mod_ini_Stuff::IniFile, QStringLiteral("Options"),
        {{QStringLiteral("FontSz"), fontSize}, {QStringLiteral("AutoCallTm"), autoCallSeconds}}, failure);
}

} // namespace modMain
