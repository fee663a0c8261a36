// SPDX-License-Identifier: GPL-3.0-or-later
// Any help file, however damaged: reading it as rich text or as plain text
// never crashes, never overruns, and gives no more characters and no more
// paragraphs than the file has bytes. Breaking its long lines keeps every
// character, in lines of at most the longest allowed.
#include "shell/help/helpText.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray file(reinterpret_cast<const char *>(data), qsizetype(size));

    const HelpText::Document doc = HelpText::readRtf(file);
    qsizetype characters = 0;
    for (const HelpText::Paragraph &p : doc.paragraphs) {
        for (const HelpText::Run &r : p.runs) {
            characters += r.text.size();
            if (r.points < 1 || r.points > 1638)
                std::abort();
        }
    }
    if (characters > file.size() || doc.paragraphs.size() > file.size())
        std::abort();

    const HelpText::Document broken = HelpText::withLongLinesBroken(doc);
    qsizetype kept = 0;
    for (const HelpText::Paragraph &p : broken.paragraphs) {
        qsizetype line = 0;
        for (const HelpText::Run &r : p.runs)
            line += r.text.size();
        if (line > HelpText::longestLine)
            std::abort();
        kept += line;
    }
    if (kept != characters)
        std::abort();

    const std::optional<QString> plain = HelpText::decodePlain(file);
    if (plain && plain->size() > file.size())
        std::abort();
    if (plain) {
        const QString lines = HelpText::withLongLinesBroken(*plain);
        qsizetype line = 0;
        for (const QChar c : lines) {
            line = (c == QLatin1Char('\n') || c == QLatin1Char('\r')) ? 0 : line + 1;
            if (line > HelpText::longestLine)
                std::abort();
        }
        if (QString(lines).remove(QLatin1Char('\n')) != QString(*plain).remove(QLatin1Char('\n')))
            std::abort();
    }
    return 0;
}
