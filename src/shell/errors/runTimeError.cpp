// SPDX-License-Identifier: GPL-3.0-or-later
#include "runTimeError.h"

#include "messageBox.h"

namespace {
// Holds a single pending error and reports it through a message box; raising another overwrites
// the first.
int g_number = 0;
QString g_description;
} // namespace

namespace Err {

int Number()
{
    return g_number;
}

QString Description()
{
    return g_description;
}

void Raise(int number, const QString &description)
{
    g_number = number;
    g_description = description;
}

void Clear()
{
    g_number = 0;
    g_description.clear();
}

} // namespace Err

QString runTimeErrorText(int number, const QString &description)
{
    // Error 13 described as "Type mismatch" gives "Desc: Type mismatch", then "Err #: 13" after a
    // CR LF, which MessageBox::show() turns into LF for display.
    return QStringLiteral("Desc: ") + description + QStringLiteral("\r\nErr #: ") + QString::number(number);
}

void ShowRunTimeError()
{
    MessageBox::show(runTimeErrorText(Err::Number(), Err::Description()), QMessageBox::Ok, QMessageBox::Warning,
                     QStringLiteral("Run-Time Error"));
    Err::Clear();
}
