// SPDX-License-Identifier: GPL-3.0-or-later
#include "helpText.h"

#include <QStringList>

namespace HelpText {

// Joins the runs of each paragraph into one line and the lines with newlines: an empty paragraph
// stays as an empty line, and no newline follows the last.
QString Document::plainText() const
{
    QStringList lines;
    for (const Paragraph &p : paragraphs) {
        QString line;
        for (const Run &r : p.runs)
            line += r.text;
        lines.append(line);
    }
    return lines.join(QLatin1Char('\n'));
}

} // namespace HelpText
