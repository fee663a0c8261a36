/*
 * Reads and writes single values of a settings file, each call loading the whole file as bytes and
 * leaving the INI rules to IniText. A missing file counts as empty text, so a read falls back to
 * the default and a write starts a new file. A failed read stops both.
 */
#include "mod_ini_Stuff.h"

#include "iniText.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace mod_ini_Stuff {

QString IniFile;

namespace {

enum class FileRead { Ok, Missing, Failed };

FileRead readWhole(const QString &path, QByteArray *data)
{
    QFile f(path);
    if (!f.exists())
        return FileRead::Missing;
    if (!f.open(QIODevice::ReadOnly))
        return FileRead::Failed;
    *data = f.readAll();
    // readAll() returns what it got even after an error, so only error() shows a read cut short;
    // without this check WriteIni would save the truncated text over the file.
    return f.error() == QFileDevice::NoError ? FileRead::Ok : FileRead::Failed;
}

} // namespace

QString ReadIni(const QString &file, const QString &section, const QString &key, const QString &defaultValue)
{
    QByteArray data;
    const FileRead read = readWhole(file, &data);
    if (read == FileRead::Failed)
        return QString();

    QByteArray value;
    if (read == FileRead::Ok) {
        switch (IniText::value(data, section.toUtf8(), key.toUtf8(), &value)) {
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

bool WriteIni(const QString &file, const QString &section, const QString &key, const QString &value)
{
    QByteArray data;
    if (readWhole(file, &data) == FileRead::Failed)
        return false;

    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    const QByteArray updated = IniText::withValue(data, section.toUtf8(), key.toUtf8(), value.toUtf8());
    // Returning before commit() discards what was written to the temporary file.
    if (out.write(updated) != updated.size())
        return false;
    return out.commit();
}

} // namespace mod_ini_Stuff
