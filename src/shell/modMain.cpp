#include "modMain.h"

#include "frmMain.h"
#include "mod_ini_Stuff.h"
#include "richTextView.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QStandardPaths>

namespace modMain {

QString VoiceIndex;
qint32 VoiceRate = 0;

namespace {

QString appDataFolder()
{
    const QString appData = qEnvironmentVariable("AppData");
    if (!appData.isEmpty())
        return appData;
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
    return QFileInfo(path).isDir();
}

frmMain *Main()
{
    VoiceIndex.clear();
    VoiceRate = 0;

    auto *form = new frmMain;
    form->setAttribute(Qt::WA_DeleteOnClose);
    form->Form_Load();

    // One level only: the parent must exist. When the folder cannot be made
    // the program runs on the defaults and its saves fail quietly.
    const QString folder = settingsFolder();
    if (!FolderExists(folder))
        QDir().mkdir(folder);
    mod_ini_Stuff::IniFile = settingsFile();

    LoadSettings(*form);
    form->lblAutoCall->setText(QString());
    for (RichTextView *view : {form->RTB1, form->RTB2, form->RTB3, form->RTB4, form->RTB5})
        view->setText(QString());
    form->BuildButts();
    form->DrawBoards();
    form->BuildDemo();
    // The hidden entry box holds the focus from the first moment, so the
    // caller can type a number without a click.
    form->Text1->setFocus();
    form->show();
    return form;
}

void LoadSettings(frmMain &form)
{
    using mod_ini_Stuff::IniFile;
    using mod_ini_Stuff::ReadIni;

    // A file that cannot be read gives "" rather than the default; the
    // board still needs a size and the list an item, so the defaults go in.
    QString size = ReadIni(IniFile, QStringLiteral("Options"), QStringLiteral("FontSz"), QStringLiteral("33"));
    if (size.isEmpty())
        size = QStringLiteral("33");
    form.iFontSize->setCurrentText(size);

    // The list takes only its own items; anything else leaves it at "10".
    QString seconds = ReadIni(IniFile, QStringLiteral("Options"), QStringLiteral("AutoCallTm"), QStringLiteral("10"));
    if (form.cboSec->findText(seconds) < 0)
        seconds = QStringLiteral("10");
    form.cboSec->setCurrentText(seconds);
}

void SaveSettings(frmMain &form)
{
    using mod_ini_Stuff::IniFile;
    using mod_ini_Stuff::WriteIni;

    WriteIni(IniFile, QStringLiteral("Options"), QStringLiteral("FontSz"), form.iFontSize->currentText());
    WriteIni(IniFile, QStringLiteral("Options"), QStringLiteral("AutoCallTm"), form.cboSec->currentText());
}

} // namespace modMain
