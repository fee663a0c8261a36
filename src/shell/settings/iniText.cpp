// SPDX-License-Identifier: GPL-3.0-or-later
#include "iniText.h"

// The file is taken as bytes, as the private-profile functions take it.
#define SI_NO_CONVERSION
#define SI_IMPLEMENTATION
#include <SimpleIni.h>

#include <vector>

namespace IniText {

namespace {

// A NUL byte ends a line, as a line break does: the text after it is read
// on, and the writer keeps it where it was.
bool isLineBreak(char c)
{
    return c == '\n' || c == '\r' || c == '\0';
}

bool endsWithLineBreak(const QByteArray &text)
{
    return !text.isEmpty() && isLineBreak(text.back());
}

struct Line
{
    int start;
    int length; // without the line break
    int end;    // after the line break
};

std::vector<Line> splitLines(const QByteArray &data)
{
    std::vector<Line> lines;
    // A UTF-8 signature is not part of the first line; the parser skips it.
    int start = data.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    const int n = int(data.size());
    while (start < n) {
        int i = start;
        while (i < n && !isLineBreak(data[i]))
            ++i;
        int end = i;
        if (end < n) {
            end += (data[end] == '\r' && end + 1 < n && data[end + 1] == '\n') ? 2 : 1;
        }
        lines.push_back({start, i - start, end});
        start = end;
    }
    return lines;
}

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

QByteArray trimmed(const QByteArray &s)
{
    int b = 0;
    int e = int(s.size());
    while (b < e && isBlank(s[b]))
        ++b;
    while (e > b && isBlank(s[e - 1]))
        --e;
    return s.mid(b, e - b);
}

bool sameName(const QByteArray &a, const QByteArray &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// The section a line opens, or false when it opens none.
bool sectionOf(const QByteArray &line, QByteArray *name)
{
    const QByteArray t = trimmed(line);
    if (!t.startsWith('['))
        return false;
    const int close = int(t.indexOf(']'));
    if (close < 0)
        return false;
    *name = trimmed(t.mid(1, close - 1));
    return true;
}

bool keyOf(const QByteArray &line, QByteArray *name)
{
    const QByteArray t = trimmed(line);
    if (t.isEmpty() || t.startsWith(';') || t.startsWith('#'))
        return false;
    const int eq = int(t.indexOf('='));
    if (eq <= 0)
        return false;
    *name = trimmed(t.left(eq));
    return true;
}

// A line that opens a section but never closes it is no section. The parser
// would read on past its line break and take the next line's text as the
// section's name; blanking such lines keeps every line to itself.
QByteArray withoutOpenBrackets(const QByteArray &data)
{
    QByteArray out = data;
    for (const Line &l : splitLines(data)) {
        const QByteArray t = trimmed(data.mid(l.start, l.length));
        if (t.startsWith('[') && !t.contains(']')) {
            for (int i = l.start; i < l.start + l.length; ++i)
                out[i] = ' ';
        }
    }
    return out;
}

} // namespace

Lookup value(const QByteArray &data, const QByteArray &section, const QByteArray &key, QByteArray *result)
{
    // Multi-key, so that the first of repeated keys wins, as it does for the
    // private-profile reader.
    CSimpleIniA ini(false, true, false);
    ini.SetQuotes(true);
    QByteArray text = withoutOpenBrackets(data);
    text.replace('\0', '\n');
    if (ini.LoadData(text.constData(), size_t(text.size())) < 0)
        return Lookup::Failed;
    const char *found = ini.GetValue(section.constData(), key.constData(), nullptr);
    if (!found)
        return Lookup::Missing;
    *result = QByteArray(found).left(valueBufferSize - 1);
    return Lookup::Found;
}

QByteArray withValue(const QByteArray &data, const QByteArray &section, const QByteArray &key, const QByteArray &value)
{
    const std::vector<Line> lines = splitLines(data);
    const QByteArray newline = data.contains("\r\n") ? QByteArray("\r\n") : QByteArray("\n");
    const QByteArray entry = key + '=' + value;

    // A repeated section reads as one with the first, so the key is looked
    // for in all of them; a new key goes after the last line of the first.
    bool inSection = false;
    int sectionsSeen = 0;
    int insertAt = -1;
    for (const Line &l : lines) {
        const QByteArray text = data.mid(l.start, l.length);
        QByteArray name;
        if (sectionOf(text, &name)) {
            inSection = sameName(name, section);
            if (inSection && ++sectionsSeen == 1)
                insertAt = l.end;
            continue;
        }
        if (!inSection)
            continue;
        if (keyOf(text, &name) && sameName(name, key))
            return data.left(l.start) + entry + data.mid(l.start + l.length);
        if (sectionsSeen == 1 && !trimmed(text).isEmpty())
            insertAt = l.end;
    }

    if (insertAt >= 0) {
        QByteArray before = data.left(insertAt);
        if (!before.isEmpty() && !endsWithLineBreak(before))
            before += newline;
        return before + entry + newline + data.mid(insertAt);
    }

    QByteArray out = data;
    if (!out.isEmpty() && !endsWithLineBreak(out))
        out += newline;
    return out + '[' + section + ']' + newline + entry + newline;
}

} // namespace IniText
