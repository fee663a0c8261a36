/*
 * Turns raw bytes into text: isRtf() tells rich text from the rest, readRtf() parses it into
 * paragraphs of formatted runs, and decodePlain() finds the encoding of other data or refuses it.
 * The rich-text reader goes over its input once, with a stack of states that follows the braces.
 * Text bytes collect in a buffer and become a run in the format of the current state, so the
 * buffer has to be emptied before that format changes. The two withLongLinesBroken() functions cut
 * lines longer than longestLine, in plain text or in a Document.
 */
#include "helpText.h"

#include <QStringDecoder>

#include <algorithm>

namespace HelpText {

bool isRtf(const QByteArray &data)
{
    return data.startsWith("{\\rtf");
}

namespace {

// An encoding name the decoder does not know falls back to Latin-1, where each byte becomes one
// character.
QString decodeWith(const char *encoding, const QByteArray &bytes)
{
    QStringDecoder decoder(encoding);
    if (!decoder.isValid())
        return QString::fromLatin1(bytes);
    return decoder.decode(bytes);
}

} // namespace

// Tries UTF-16 by its mark, then strict UTF-8, then windows-1252. No value means the data is not
// taken for text: it holds a zero character, or its UTF-16 does not decode.
std::optional<QString> decodePlain(const QByteArray &data)
{
    // Notepad's "Unicode" is UTF-16 with a byte-order mark.
    if (data.startsWith("\xFF\xFE") || data.startsWith("\xFE\xFF")) {
        QStringDecoder decoder(data.startsWith("\xFF\xFE") ? QStringConverter::Utf16LE : QStringConverter::Utf16BE);
        // The result has to be a QString: decode() does its work on that conversion, and
        // hasError() below would otherwise be asked too early.
        const QString text = decoder.decode(data.mid(2));
        if (data.size() % 2 != 0 || decoder.hasError() || text.contains(QChar(0)))
            return std::nullopt;
        return text;
    }
    if (data.contains('\0'))
        return std::nullopt;
    QByteArray bytes = data;
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    // Stateless makes a sequence cut off at the end count as an error instead of waiting for more
    // bytes.
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    const QString text = utf8.decode(bytes);
    if (!utf8.hasError())
        return text;
    return decodeWith("windows-1252", bytes);
}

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

namespace {

// Destinations whose text is not part of the document. Any group that
// starts with \* is left out as well.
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

bool isSkippedDestination(const QByteArray &word)
{
    return std::any_of(std::begin(skippedDestinations), std::end(skippedDestinations),
                       [&](const char *d) { return word == d; });
}

struct State
{
    bool bold = false;
    bool italic = false;
    bool underline = false;
    // Half-points, as \fs gives them; 24 (12 points) until a \fs.
    int halfPoints = 24;
    int colorIndex = 0;
    Alignment alignment = Alignment::Left;
    // How many characters of fallback follow each \uN.
    int unicodeSkip = 1;
    bool skipped = false;
    bool colorTable = false;
};

class Reader
{
public:
    explicit Reader(const QByteArray &data)
        : m_data(data)
    { }

    Document read()
    {
        // The outermost state has no brace of its own; with it, state() has an entry to return
        // throughout the read.
        m_states.append(State {});
        const qsizetype size = m_data.size();
        while (m_pos < size) {
            const char c = m_data.at(m_pos++);
            switch (c) {
            case '{':
                openGroup();
                break;
            case '}':
                closeGroup();
                break;
            case '\\':
                controlWord();
                break;
            // Line ends in the file carry no text. They leave m_groupStart alone, so a destination
            // word may stand on the line after its brace.
            case '\r':
            case '\n':
                break;
            default:
                m_groupStart = false;
                textByte(c);
                break;
            }
        }
        flushBytes();
        // Text after the last \par still gets its paragraph; a file that ends in \par gets no
        // extra empty one.
        if (!m_paragraph.runs.isEmpty())
            endParagraph();
        return std::move(m_document);
    }

private:
    State &state() { return m_states.last(); }

    void openGroup()
    {
        // Buffered bytes belong to the outer group. Fallback characters are not counted across a
        // brace, so the count is dropped here and in closeGroup().
        flushBytes();
        m_pendingSkip = 0;
        // Deeper groups share the state of the deepest kept one: a hostile
        // file cannot make the reader keep more than maxDepth states.
        if (m_states.size() >= maxDepth) {
            // Past the limit braces are counted, not stored: three extra opening braces make this
            // 3, and the next three closing ones bring it back to 0 before a state is removed.
            ++m_overflow;
            return;
        }
        m_states.append(state());
        m_groupStart = true;
    }

    void closeGroup()
    {
        // This has to come before the state is removed, or the buffered bytes would take the outer
        // group's format.
        flushBytes();
        m_pendingSkip = 0;
        m_groupStart = false;
        if (m_overflow > 0) {
            --m_overflow;
            return;
        }
        // An unmatched closing brace is ignored; the outermost state stays.
        if (m_states.size() > 1)
            m_states.removeLast();
    }

    // Reads what follows a backslash: one symbol, or a word with an optional number. In "\fs24 Hi"
    // the word is "fs", the parameter is 24, the blank is swallowed and text starts at H.
    void controlWord()
    {
        const bool atGroupStart = m_groupStart;
        m_groupStart = false;
        if (m_pos >= m_data.size())
            return;
        const char c = m_data.at(m_pos);
        if (!isLetter(c)) {
            ++m_pos;
            controlSymbol(c, atGroupStart);
            return;
        }
        const qsizetype start = m_pos;
        while (m_pos < m_data.size() && isLetter(m_data.at(m_pos)) && m_pos - start < 32)
            ++m_pos;
        const QByteArray word = m_data.mid(start, m_pos - start);
        bool hasParameter = false;
        qint64 parameter = 0;
        bool negative = false;
        if (m_pos < m_data.size() && m_data.at(m_pos) == '-') {
            negative = true;
            ++m_pos;
        }
        int digits = 0;
        while (m_pos < m_data.size() && isDigit(m_data.at(m_pos))) {
            // Ten digits fit easily in 64 bits; later ones are read past without changing the
            // value, so a long number cannot overflow.
            if (digits < 10)
                parameter = parameter * 10 + (m_data.at(m_pos) - '0');
            ++digits;
            ++m_pos;
        }
        hasParameter = digits > 0;
        if (negative)
            parameter = -parameter;
        // One blank after a control word belongs to it.
        if (m_pos < m_data.size() && m_data.at(m_pos) == ' ')
            ++m_pos;
        apply(word, hasParameter, parameter, atGroupStart);
    }

    void controlSymbol(char c, bool atGroupStart)
    {
        switch (c) {
        case '\'': {
            // \'e9 gives 14 * 16 + 9 = 233. If either digit is not hexadecimal, neither is
            // consumed and reading goes on right after the quote.
            if (m_pos + 2 <= m_data.size()) {
                const int high = hexValue(m_data.at(m_pos));
                const int low = hexValue(m_data.at(m_pos + 1));
                if (high >= 0 && low >= 0) {
                    m_pos += 2;
                    textByte(char(high * 16 + low));
                }
            }
            return;
        }
        case '*':
            if (atGroupStart)
                state().skipped = true;
            return;
        case '~':
            textChar(QChar(0x00A0));
            return;
        case '_':
            textChar(QChar(0x2011));
            return;
        case '-':
            // An optional hyphen is shown only at a line end; the view breaks
            // lines itself.
            skipOneFallback();
            return;
        // For CR LF the CR makes the break and read() then passes over the LF, so there is one
        // break, not two.
        case '\r':
        case '\n':
            paragraphBreak();
            return;
        case '\\':
        case '{':
        case '}':
            textByte(c);
            return;
        default:
            skipOneFallback();
            return;
        }
    }

    // Runs one control word. The reference s stays good throughout, as nothing called here adds or
    // removes a state. The early cases return before the general flush, so a new one among them
    // must flush for itself if it changes the format.
    void apply(const QByteArray &word, bool hasParameter, qint64 parameter, bool atGroupStart)
    {
        State &s = state();
        const auto on = [&] { return !hasParameter || parameter != 0; };
        if (atGroupStart && isSkippedDestination(word)) {
            flushBytes();
            s.skipped = true;
            return;
        }
        // Bytes still waiting are flushed first, so that they take their colour from the old table
        // before it is cleared.
        if (word == "colortbl") {
            flushBytes();
            s.skipped = true;
            s.colorTable = true;
            m_colors.clear();
            m_red = m_green = m_blue = 0;
            m_colorGiven = false;
            return;
        }
        if (word == "bin") {
            // Binary data: its bytes are not RTF.
            flushBytes();
            // A count past the end stops at the end, and a missing or negative one is 0. This also
            // runs in skipped groups, since raw bytes could hold braces that would upset the
            // nesting.
            const qint64 count = hasParameter ? std::max<qint64>(0, parameter) : 0;
            m_pos += qsizetype(std::min<qint64>(count, m_data.size() - m_pos));
            return;
        }
        if (s.colorTable) {
            const int value = int(std::clamp<qint64>(parameter, 0, 255));
            if (word == "red")
                m_red = value, m_colorGiven = true;
            else if (word == "green")
                m_green = value, m_colorGiven = true;
            else if (word == "blue")
                m_blue = value, m_colorGiven = true;
            return;
        }
        if (word == "u") {
            flushBytes();
            if (!hasParameter)
                return;
            // The parameter is a signed 16-bit number, so values from 0x8000 up may be written
            // negative: -10179 masked gives 0xD83D, the first half of a surrogate pair.
            textChar(QChar(char16_t(quint16(parameter & 0xFFFF))));
            m_pendingSkip = s.unicodeSkip;
            return;
        }
        if (word == "ansicpg") {
            // The general name is set first and the special cases replace it: 1251 stays
            // "windows-1251", 932 ends as "Shift_JIS". The code page is not part of State, so a
            // closing brace does not restore the earlier one.
            if (hasParameter && parameter > 0 && parameter < 100000)
                m_codePage = "windows-" + QByteArray::number(parameter);
            if (parameter == 932)
                m_codePage = "Shift_JIS";
            else if (parameter == 936)
                m_codePage = "GBK";
            else if (parameter == 949)
                m_codePage = "EUC-KR";
            else if (parameter == 950)
                m_codePage = "Big5";
            else if (parameter == 65001)
                m_codePage = "UTF-8";
            else if (parameter == 437 || parameter == 850)
                m_codePage = "IBM" + QByteArray::number(parameter);
            return;
        }
        if (word == "mac") {
            m_codePage = "macintosh";
            return;
        }
        if (word == "pc") {
            m_codePage = "IBM437";
            return;
        }
        if (word == "pca") {
            m_codePage = "IBM850";
            return;
        }
        if (word == "uc") {
            s.unicodeSkip = int(std::clamp<qint64>(parameter, 0, 16));
            return;
        }

        // Every other word ends the bytes before it; a word that writes text
        // writes it after them.
        flushBytes();
        if (word == "par") {
            paragraphBreak();
        } else if (word == "line") {
            textChar(QChar(QChar::LineSeparator));
        } else if (word == "tab") {
            textChar(QLatin1Char('\t'));
        } else if (word == "emdash") {
            textChar(QChar(0x2014));
        } else if (word == "endash") {
            textChar(QChar(0x2013));
        } else if (word == "bullet") {
            textChar(QChar(0x2022));
        } else if (word == "lquote") {
            textChar(QChar(0x2018));
        } else if (word == "rquote") {
            textChar(QChar(0x2019));
        } else if (word == "ldblquote") {
            textChar(QChar(0x201C));
        } else if (word == "rdblquote") {
            textChar(QChar(0x201D));
        } else if (word == "b") {
            s.bold = on();
        } else if (word == "i") {
            s.italic = on();
        } else if (word == "ul") {
            s.underline = on();
        } else if (word == "ulnone") {
            s.underline = false;
        } else if (word == "fs") {
            // Word's own limits: 1 to 1638 points.
            s.halfPoints = hasParameter ? int(std::clamp<qint64>(parameter, 2, 3276)) : 24;
        } else if (word == "cf") {
            s.colorIndex = int(std::clamp<qint64>(parameter, 0, 0xFFFF));
        } else if (word == "plain") {
            s.bold = s.italic = s.underline = false;
            s.halfPoints = 24;
            s.colorIndex = 0;
        } else if (word == "pard") {
            s.alignment = Alignment::Left;
        } else if (word == "ql") {
            s.alignment = Alignment::Left;
        } else if (word == "qr") {
            s.alignment = Alignment::Right;
        } else if (word == "qc") {
            s.alignment = Alignment::Centre;
        } else if (word == "qj") {
            s.alignment = Alignment::Justify;
        } else if (word == "sect" || word == "page") {
            paragraphBreak();
        }
    }

    void textByte(char c)
    {
        State &s = state();
        // Tested before skipped, because a colour table sets both flags and its semicolons still
        // have to be seen.
        if (s.colorTable) {
            if (c == ';') {
                // 255, 128 and 0 give 0xFF8000. An entry with no component given is -1, while an
                // explicit 0, 0, 0 is black; m_colorGiven tells them apart.
                m_colors.append(m_colorGiven ? qint64((m_red << 16) | (m_green << 8) | m_blue) : -1);
                m_red = m_green = m_blue = 0;
                m_colorGiven = false;
            }
            return;
        }
        if (s.skipped)
            return;
        if (m_pendingSkip > 0) {
            --m_pendingSkip;
            return;
        }
        m_bytes.append(c);
    }

    void skipOneFallback()
    {
        if (m_pendingSkip > 0)
            --m_pendingSkip;
    }

    // Decodes the waiting bytes in one go, so that a character of several bytes is whole: \'82\'a0
    // in Shift_JIS is one letter. Pure ASCII takes a shorter way without the codec.
    void flushBytes()
    {
        if (m_bytes.isEmpty())
            return;
        const bool ascii = std::all_of(m_bytes.cbegin(), m_bytes.cend(), [](char c) { return uchar(c) < 0x80; });
        if (ascii) {
            appendText(QString::fromLatin1(m_bytes));
        } else {
            if (!m_decoder || m_decoderPage != m_codePage) {
                m_decoder.emplace(m_codePage.constData(), QStringConverter::Flag::Stateless);
                m_decoderPage = m_codePage;
            }
            appendText(m_decoder->isValid() ? m_decoder->decode(m_bytes) : QString::fromLatin1(m_bytes));
        }
        m_bytes.clear();
    }

    void textChar(QChar c)
    {
        if (state().skipped || state().colorTable)
            return;
        flushBytes();
        appendText(QString(c));
    }

    void appendText(QString text)
    {
        // Control characters other than the tab have no place in the view.
        text.removeIf([](QChar c) { return c.unicode() < 0x20 && c != QLatin1Char('\t'); });
        if (text.isEmpty())
            return;
        const State &s = state();
        Run run;
        run.bold = s.bold;
        run.italic = s.italic;
        run.underline = s.underline;
        run.points = s.halfPoints / 2.0;
        if (s.colorIndex >= 0 && s.colorIndex < m_colors.size() && m_colors.at(s.colorIndex) >= 0) {
            run.hasColor = true;
            run.color = quint32(m_colors.at(s.colorIndex));
        }
        m_paragraph.alignment = s.alignment;
        if (!m_paragraph.runs.isEmpty() && m_paragraph.runs.last().sameFormat(run)) {
            m_paragraph.runs.last().text += text;
        } else {
            run.text = text;
            m_paragraph.runs.append(run);
        }
    }

    void paragraphBreak()
    {
        if (state().skipped || state().colorTable)
            return;
        flushBytes();
        // Set again because the paragraph may hold no text, and the alignment in force at the
        // break is the one that counts.
        m_paragraph.alignment = state().alignment;
        endParagraph();
    }

    void endParagraph()
    {
        // A \uN character that stands alone as half of a pair is replaced.
        for (Run &run : m_paragraph.runs) {
            QChar *chars = run.text.data();
            const qsizetype n = run.text.size();
            for (qsizetype i = 0; i < n; ++i) {
                if (chars[i].isHighSurrogate() && i + 1 < n && chars[i + 1].isLowSurrogate()) {
                    ++i;
                } else if (chars[i].isSurrogate()) {
                    chars[i] = QChar(QChar::ReplacementCharacter);
                }
            }
        }
        m_document.paragraphs.append(std::move(m_paragraph));
        m_paragraph = Paragraph {};
    }

    static bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
    static bool isDigit(char c) { return c >= '0' && c <= '9'; }
    static int hexValue(char c)
    {
        if (c >= '0' && c <= '9')
            return c - '0';
        if (c >= 'a' && c <= 'f')
            return c - 'a' + 10;
        if (c >= 'A' && c <= 'F')
            return c - 'A' + 10;
        return -1;
    }

    // Held by reference: the caller's array has to live as long as the reader.
    const QByteArray &m_data;
    qsizetype m_pos = 0;
    QList<State> m_states;
    int m_overflow = 0;
    bool m_groupStart = false;
    int m_pendingSkip = 0;
    QByteArray m_codePage = "windows-1252";
    std::optional<QStringDecoder> m_decoder;
    QByteArray m_decoderPage;
    QByteArray m_bytes;
    // 0xRRGGBB, or -1 for the automatic colour of an empty entry.
    QList<qint64> m_colors;
    int m_red = 0;
    int m_green = 0;
    int m_blue = 0;
    bool m_colorGiven = false;
    Paragraph m_paragraph;
    Document m_document;
};

} // namespace

Document readRtf(const QByteArray &data)
{
    // Broken input gives whatever text could be read, not an error. The opening signature is not
    // checked here.
    return Reader(data).read();
}

namespace {

// Where a text that does not fit in `room` characters is broken: the
// length of its first part, after its last blank within the room, or the
// whole room when there is none.
qsizetype breakAfter(QStringView text, qsizetype room)
{
    // Needs a text of at least room characters. "hello world" with room 8 returns 6, so the blank
    // stays at the end of the first part. With room 0 the answer is 0.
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
        // Needs longestLine to be above 0 to make progress. A line of exactly that length is left
        // whole.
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

// Does for runs what the text version does for characters. length counts what the current line
// holds over all its runs, and each piece keeps the format of its run and the alignment of its
// paragraph.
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
                // With the line already full the room is 0 and head is empty: the line ends before
                // this run and no empty run is added.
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
        // Also reached without runs, so empty paragraphs are kept.
        result.paragraphs.append(line);
    }
    return result;
}

} // namespace HelpText
