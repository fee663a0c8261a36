// Any help file, however damaged: reading it as rich text or as plain text
// never crashes, never overruns, and gives no more characters and no more
// paragraphs than the file has bytes.
#include "shell/helpText.h"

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

    const std::optional<QString> plain = HelpText::decodePlain(file);
    if (plain && plain->size() > file.size())
        std::abort();
    return 0;
}
