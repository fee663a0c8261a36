// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "printing/printEntry.h"

class QObject;
class QString;
class QTextDocument;
class QWidget;

namespace HelpPrinting {

// Offers the printer dialog for the help text and prints what the operator
// chooses. With a selection (selLength > 0; positions count a line break as
// CR LF, as the help view does) the dialog offers Selection and starts on
// it, else it starts on All; pages cannot be chosen. The pages are made
// from a copy of the text by a PrintRun, which is returned; Cancel in the
// dialog prints nothing, says nothing and returns null. The job is named
// documentName in the printer's queue.
QObject *print(QWidget *parent, const QString &documentName, QTextDocument *document, int selStart, int selLength,
               PrintReport report);

} // namespace HelpPrinting
