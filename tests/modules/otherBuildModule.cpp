// SPDX-License-Identifier: GPL-3.0-or-later
// A print module as another version of the program would have made it: the
// same entries, another build of the interfaces.
#include <QtGlobal>

class QString;
class QTextDocument;
class QWidget;

extern "C" Q_DECL_EXPORT const char *kalvexModuleAbi()
{
    return "0.0-another-build";
}

extern "C" Q_DECL_EXPORT void kalvexPrintHelp(QWidget *, const QString &, QTextDocument *, int, int) { }
