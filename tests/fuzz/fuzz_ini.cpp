// SPDX-License-Identifier: GPL-3.0-or-later
// Any settings file, however damaged: reading never fails in a way that
// crashes or overruns, a value never exceeds its buffer, and writing a key
// and reading it back gives the value written, leaves the other key alone
// and keeps every NUL byte. The same bytes taken as a file name come back
// unchanged from the string that holds them.
#include "shell/settings/iniText.h"
#include "shell/settings/mod_ini_Stuff.h"

#include <QStringDecoder>

#include <cstdint>
#include <cstdlib>

// UTF-8 decoded as it is, a signature at the start included.
static QString utf8(const QByteArray &bytes)
{
    return QStringDecoder(QStringConverter::Utf8, QStringConverter::Flag::ConvertInitialBom)(bytes);
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray file(reinterpret_cast<const char *>(data), qsizetype(size));

    QByteArray before;
    const IniText::Lookup lookup = IniText::value(file, "Options", "AutoCallTm", &before);
    if (lookup == IniText::Lookup::Found && before.size() > IniText::valueBufferSize - 1)
        std::abort();

    const QString name = mod_ini_Stuff::pathFromBytes(file);
    if (mod_ini_Stuff::pathBytes(name) != file || (name == utf8(file)) != file.isValidUtf8())
        std::abort();

    const QByteArray written = IniText::withValue(file, "Options", "FontSz", "42");
    if (written.count('\0') != file.count('\0'))
        std::abort();
    if (lookup == IniText::Lookup::Failed)
        return 0;

    QByteArray value;
    if (IniText::value(written, "Options", "FontSz", &value) != IniText::Lookup::Found || value != "42")
        std::abort();
    QByteArray after;
    const IniText::Lookup again = IniText::value(written, "Options", "AutoCallTm", &after);
    if (again != lookup || after != before)
        std::abort();
    return 0;
}
