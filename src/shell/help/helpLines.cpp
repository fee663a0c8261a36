// SPDX-License-Identifier: GPL-3.0-or-later
#include "helpText.h"

namespace HelpText {

namespace {

// Where a text that does not fit in `room` characters is broken: the
// length of its first part, after its last blank within the room, or the
// whole room when there is none.
qsizetype breakAfter(QStringView text, qsizetype room)
{
    for (qsizetype i = room; i > 0; --i) {
        if (text.at(i - 1) == QLatin1Char(' ') || text.at(i - 1) == QLatin1Char('\t'))
            return i;
    }
    return room;
}

bool isLineEnd(QChar c)
{
    return c == QLatin1Char('\n') || c == QLatin1Char('\r');
}

} // namespace

QString withLongLinesBroken(const QString &text)
{
    QString result;
    result.reserve(text.size() + text.size() / longestLine + 1);
    qsizetype lineStart = 0;
    for (qsizetype i = 0; i <= text.size(); ++i) {
        if (i < text.size() && !isLineEnd(text.at(i)))
            continue;
        QStringView line = QStringView(text).mid(lineStart, i - lineStart);
        while (line.size() > longestLine) {
            const qsizetype part = breakAfter(line, longestLine);
            result += line.left(part);
            result += QLatin1Char('\n');
            line = line.mid(part);
        }
        result += line;
        if (i < text.size())
            result += text.at(i);
        lineStart = i + 1;
    }
    return result;
}

Document withLongLinesBroken(Document document)
{
    Document result;
    for (Paragraph &paragraph : document.paragraphs) {
        Paragraph line;
        line.alignment = paragraph.alignment;
        qsizetype length = 0;
        for (Run &run : paragraph.runs) {
            QStringView rest(run.text);
            while (length + rest.size() > longestLine) {
                // The break falls in this run: after its last blank within
                // the limit, or at the limit.
                const qsizetype part = breakAfter(rest, longestLine - length);
                Run head = run;
                head.text = rest.left(part).toString();
                if (!head.text.isEmpty())
                    line.runs.append(head);
                result.paragraphs.append(line);
                line.runs.clear();
                length = 0;
                rest = rest.mid(part);
            }
            if (!rest.isEmpty()) {
                Run tail = run;
                tail.text = rest.toString();
                line.runs.append(tail);
                length += rest.size();
            }
        }
        result.paragraphs.append(line);
    }
    return result;
}

} // namespace HelpText
