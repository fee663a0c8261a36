// SPDX-License-Identifier: GPL-3.0-or-later
#include "rtfTables.h"

#include <algorithm>
#include <cstring>

namespace HelpText::Rtf {

namespace {

// Words are compared whole and with case, so each variant needs its own entry: "header" does not
// cover "headerl". The order is free, since find() tries the entries one after another.
constexpr const char *skippedDestinations[] = {
    "author",
    "buptim",
    "colorschememapping",
    "comment",
    "company",
    "creatim",
    "datastore",
    "doccomm",
    "falt",
    "filetbl",
    "fldinst",
    "fonttbl",
    "footer",
    "footerf",
    "footerl",
    "footerr",
    "footnote",
    "ftncn",
    "ftnsep",
    "ftnsepc",
    "header",
    "headerf",
    "headerl",
    "headerr",
    "info",
    "keywords",
    "latentstyles",
    "listoverridetable",
    "listtable",
    "nonshppict",
    "object",
    "operator",
    "pict",
    "printim",
    "private",
    "revtbl",
    "revtim",
    "rsidtbl",
    "stylesheet",
    "subject",
    "tc",
    "template",
    "themedata",
    "title",
    "txe",
    "xe",
    "xmlnstbl",
};

struct WordCharacter
{
    const char *word;
    char16_t character;
};

// Entries hold the word without its backslash. "line" becomes a line separator, which breaks the
// line but leaves the paragraph open; endsParagraph() covers the words that close one.
constexpr WordCharacter specialCharacters[] = {
    {"line", QChar::LineSeparator},
    {"tab", u'\t'},
    {"emdash", 0x2014},
    {"endash", 0x2013},
    {"bullet", 0x2022},
    {"lquote", 0x2018},
    {"rquote", 0x2019},
    {"ldblquote", 0x201C},
    {"rdblquote", 0x201D},
};

struct SymbolCharacter
{
    char symbol;
    char16_t character;
};

constexpr SymbolCharacter specialSymbols[] = {
    // Non-breaking space and non-breaking hyphen.
    {'~', 0x00A0},
    {'_', 0x2011},
};

constexpr const char *paragraphEnds[] = {"par", "sect", "page"};

// Pairs the number given to ansicpg with the codec name that codePage() returns for it.
struct CodePage
{
    qint64 number;
    const char *codec;
};

// Code pages whose codec is not called "windows-N".
constexpr CodePage ansiCodePages[] = {
    {932, "Shift_JIS"}, {936, "GBK"},    {949, "EUC-KR"}, {950, "Big5"},
    {65001, "UTF-8"},   {437, "IBM437"}, {850, "IBM850"},
};

struct CharacterSet
{
    const char *word;
    const char *codec;
};

constexpr CharacterSet characterSets[] = {
    {"mac", "macintosh"},
    {"pc", "IBM437"},
    {"pca", "IBM850"},
};

// One formatting word and the change it makes. The handlers capture nothing, so they convert to
// plain function pointers and the table can be constexpr; they share one signature and ignore the
// arguments they do not need.
struct Formatting
{
    const char *word;
    void (*apply)(State &s, bool on, bool hasParameter, qint64 parameter);
};

constexpr Formatting formattingWords[] = {
    {"b", [](State &s, bool on, bool, qint64) { s.bold = on; }},
    {"i", [](State &s, bool on, bool, qint64) { s.italic = on; }},
    {"ul", [](State &s, bool on, bool, qint64) { s.underline = on; }},
    {"ulnone", [](State &s, bool, bool, qint64) { s.underline = false; }},
    // Word's own limits: 1 to 1638 points.
    {"fs", [](State &s, bool, bool has, qint64 p) { s.halfPoints = has ? int(std::clamp<qint64>(p, 2, 3276)) : 24; }},
    {"cf", [](State &s, bool, bool, qint64 p) { s.colorIndex = int(std::clamp<qint64>(p, 0, 0xFFFF)); }},
    {"plain",
     [](State &s, bool, bool, qint64) {
         // Only character formatting is reset; alignment and unicodeSkip stay as they were.
         s.bold = s.italic = s.underline = false;
         s.halfPoints = 24;
         s.colorIndex = 0;
     }},
    {"pard", [](State &s, bool, bool, qint64) { s.alignment = Alignment::Left; }},
    {"ql", [](State &s, bool, bool, qint64) { s.alignment = Alignment::Left; }},
    {"qr", [](State &s, bool, bool, qint64) { s.alignment = Alignment::Right; }},
    {"qc", [](State &s, bool, bool, qint64) { s.alignment = Alignment::Centre; }},
    {"qj", [](State &s, bool, bool, qint64) { s.alignment = Alignment::Justify; }},
};

// Returns a pointer to the first entry that match accepts, or null. The tables are static, so the
// pointer stays valid after the call.
template <typename Table, typename Match> auto find(const Table &table, Match match)
{
    const auto it = std::find_if(std::begin(table), std::end(table), match);
    return it == std::end(table) ? nullptr : &*it;
}

} // namespace

bool isSkippedDestination(const QByteArray &word)
{
    return find(skippedDestinations, [&](const char *d) { return word == d; }) != nullptr;
}

std::optional<QChar> specialCharacter(const QByteArray &word)
{
    if (const auto *e = find(specialCharacters, [&](const WordCharacter &w) { return word == w.word; }))
        return QChar(e->character);
    return std::nullopt;
}

std::optional<QChar> specialSymbol(char symbol)
{
    if (const auto *e = find(specialSymbols, [&](const SymbolCharacter &s) { return symbol == s.symbol; }))
        return QChar(e->character);
    return std::nullopt;
}

bool endsParagraph(const QByteArray &word)
{
    return find(paragraphEnds, [&](const char *w) { return word == w; }) != nullptr;
}

// Also true for an ansicpg whose number codePage() turns down, such as 0, so a caller can tell a
// code-page word without a codec from a word of another kind.
bool isCodePageWord(const QByteArray &word)
{
    return word == "ansicpg" || find(characterSets, [&](const CharacterSet &c) { return word == c.word; }) != nullptr;
}

std::optional<QByteArray> codePage(const QByteArray &word, bool hasParameter, qint64 parameter)
{
    if (word == "ansicpg") {
        // The table goes first because its numbers also pass the range test below: 932 has to give
        // "Shift_JIS", not "windows-932".
        if (const auto *e = find(ansiCodePages, [&](const CodePage &c) { return parameter == c.number; }))
            return QByteArray(e->codec);
        // 1251 gives "windows-1251". The name is not checked here, so it may be one that the text
        // decoder does not know.
        if (hasParameter && parameter > 0 && parameter < 100000)
            return "windows-" + QByteArray::number(parameter);
        return std::nullopt;
    }
    if (const auto *e = find(characterSets, [&](const CharacterSet &c) { return word == c.word; }))
        return QByteArray(e->codec);
    return std::nullopt;
}

// The state changes only when the word is in the table, so a caller can offer any word and go on
// to its other cases on false.
bool applyFormatting(State &state, const QByteArray &word, bool hasParameter, qint64 parameter)
{
    const auto *e = find(formattingWords, [&](const Formatting &f) { return word == f.word; });
    if (!e)
        return false;
    // A toggle word turns its format on, and off with a parameter of 0.
    e->apply(state, !hasParameter || parameter != 0, hasParameter, parameter);
    return true;
}

} // namespace HelpText::Rtf
