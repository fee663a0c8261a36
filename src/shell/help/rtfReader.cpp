// SPDX-License-Identifier: GPL-3.0-or-later
#include "helpText.h"
#include "rtfLexer.h"
#include "rtfTables.h"

#include <QList>
#include <QStringDecoder>

#include <algorithm>

namespace HelpText {

namespace {

using Rtf::State;
using Rtf::Token;

// Groups, runs and paragraphs: the lexer's tokens applied to a stack of
// group states, the text collected into runs of one format each.
class Reader
{
public:
    explicit Reader(const QByteArray &data)
        : m_lexer(data)
    { }

    Document read()
    {
        m_states.append(State {});
        for (Token t = m_lexer.next(); t.kind != Token::Kind::End; t = m_lexer.next()) {
            // Only a new group's first token sees the group's start; a group
            // past the depth limit leaves the mark as it was.
            const bool atGroupStart = m_groupStart;
            if (t.kind != Token::Kind::OpenGroup)
                m_groupStart = false;
            switch (t.kind) {
            case Token::Kind::OpenGroup:
                openGroup();
                break;
            case Token::Kind::CloseGroup:
                closeGroup();
                break;
            case Token::Kind::Word:
                controlWord(t, atGroupStart);
                break;
            case Token::Kind::Symbol:
                controlSymbol(t.c, atGroupStart);
                break;
            case Token::Kind::HexByte:
            case Token::Kind::Text:
                textByte(t.c);
                break;
            case Token::Kind::Empty:
            case Token::Kind::End:
                break;
            }
        }
        flushBytes();
        if (!m_paragraph.runs.isEmpty())
            endParagraph();
        return std::move(m_document);
    }

private:
    State &state() { return m_states.last(); }

    void openGroup()
    {
        flushBytes();
        m_pendingSkip = 0;
        // Deeper groups share the state of the deepest kept one: a hostile
        // file cannot make the reader keep more than maxDepth states.
        if (m_states.size() >= maxDepth) {
            ++m_overflow;
            return;
        }
        m_states.append(state());
        m_groupStart = true;
    }

    void closeGroup()
    {
        flushBytes();
        m_pendingSkip = 0;
        if (m_overflow > 0) {
            --m_overflow;
            return;
        }
        // An unmatched closing brace is ignored; the outermost state stays.
        if (m_states.size() > 1)
            m_states.removeLast();
    }

    void controlSymbol(char c, bool atGroupStart)
    {
        if (const auto ch = Rtf::specialSymbol(c)) {
            textChar(*ch);
            return;
        }
        switch (c) {
        case '*':
            if (atGroupStart)
                state().skipped = true;
            return;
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
            // Among them the optional hyphen, shown only at a line end: the
            // view breaks lines itself.
            skipOneFallback();
            return;
        }
    }

    void controlWord(const Token &t, bool atGroupStart)
    {
        State &s = state();
        const QByteArray &word = t.word;
        if (atGroupStart && Rtf::isSkippedDestination(word)) {
            flushBytes();
            s.skipped = true;
            return;
        }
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
            // Binary data: its bytes are not rich text.
            flushBytes();
            m_lexer.skip(t.hasParameter ? t.parameter : 0);
            return;
        }
        if (s.colorTable) {
            colorTableWord(word, t.parameter);
            return;
        }
        if (word == "u") {
            flushBytes();
            if (!t.hasParameter)
                return;
            textChar(QChar(char16_t(quint16(t.parameter & 0xFFFF))));
            m_pendingSkip = s.unicodeSkip;
            return;
        }
        // A code page applies to the bytes not yet decoded as well.
        if (Rtf::isCodePageWord(word)) {
            if (const auto codec = Rtf::codePage(word, t.hasParameter, t.parameter))
                m_codePage = *codec;
            return;
        }
        if (word == "uc") {
            s.unicodeSkip = int(std::clamp<qint64>(t.parameter, 0, 16));
            return;
        }

        // Every other word ends the bytes before it; a word that writes text
        // writes it after them.
        flushBytes();
        if (Rtf::endsParagraph(word))
            paragraphBreak();
        else if (const auto ch = Rtf::specialCharacter(word))
            textChar(*ch);
        else
            Rtf::applyFormatting(s, word, t.hasParameter, t.parameter);
    }

    void colorTableWord(const QByteArray &word, qint64 parameter)
    {
        const int value = int(std::clamp<qint64>(parameter, 0, 255));
        if (word == "red")
            m_red = value, m_colorGiven = true;
        else if (word == "green")
            m_green = value, m_colorGiven = true;
        else if (word == "blue")
            m_blue = value, m_colorGiven = true;
    }

    void textByte(char c)
    {
        State &s = state();
        if (s.colorTable) {
            if (c == ';') {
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

    Rtf::Lexer m_lexer;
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
    return Reader(data).read();
}

} // namespace HelpText
