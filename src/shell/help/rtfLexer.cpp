// SPDX-License-Identifier: GPL-3.0-or-later
#include "rtfLexer.h"

#include <algorithm>

namespace HelpText::Rtf {

namespace {

// Cuts rich text into tokens, one for each call of next(), which leaves whatever follows a
// backslash to word(). Both move the same position, which only goes forward and stops at the end
// of the data, so further calls there keep giving End. Malformed input is no error: it becomes an
// Empty token or plain text. The lexer refers to the caller's bytes, which must outlive it.
bool isLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

Token token(Token::Kind kind, char c = 0)
{
    Token t;
    t.kind = kind;
    t.c = c;
    return t;
}

// Longer runs of letters are cut: what follows is read as text.
constexpr qsizetype maxWordLength = 32;
// A parameter keeps its first ten digits.
constexpr int maxDigits = 10;

} // namespace

Token Lexer::next()
{
    const qsizetype size = m_data.size();
    while (m_pos < size) {
        const char c = m_data.at(m_pos++);
        switch (c) {
        case '{':
            return token(Token::Kind::OpenGroup);
        case '}':
            return token(Token::Kind::CloseGroup);
        case '\\':
            return word();
        case '\r':
        case '\n':
            // Continues the while loop, not the switch, so a raw line break is passed over without
            // a token.
            continue;
        default: {
            return token(Token::Kind::Text, c);
        }
        }
    }
    return token(Token::Kind::End);
}

void Lexer::skip(qint64 count)
{
    // Held between 0 and the bytes left: with 10 left, a count of 500 moves 10 and a negative one
    // moves nothing.
    m_pos += qsizetype(std::min<qint64>(std::max<qint64>(0, count), m_data.size() - m_pos));
}

Token Lexer::word()
{
    const qsizetype size = m_data.size();
    if (m_pos >= size)
        return token(Token::Kind::Empty);
    const char c = m_data.at(m_pos);
    if (!isLetter(c)) {
        ++m_pos;
        if (c != '\'') {
            // A line break right after a backslash does become a token here, unlike a raw one; the
            // reader makes a paragraph break of it.
            return token(Token::Kind::Symbol, c);
        }
        if (m_pos + 2 <= size) {
            const int high = hexValue(m_data.at(m_pos));
            const int low = hexValue(m_data.at(m_pos + 1));
            if (high >= 0 && low >= 0) {
                m_pos += 2;
                // \'e9 gives 14 * 16 + 9 = 233.
                return token(Token::Kind::HexByte, char(high * 16 + low));
            }
        }
        // The characters after the quote have not been passed over, so in \'4z the "4z" comes next
        // as text.
        return token(Token::Kind::Empty);
    }
    Token t = token(Token::Kind::Word);
    const qsizetype start = m_pos;
    while (m_pos < size && isLetter(m_data.at(m_pos)) && m_pos - start < maxWordLength)
        ++m_pos;
    t.word = m_data.mid(start, m_pos - start);
    bool negative = false;
    if (m_pos < size && m_data.at(m_pos) == '-') {
        negative = true;
        ++m_pos;
    }
    int digits = 0;
    // Digits past the tenth are dropped but still passed over, so they do not turn up as text:
    // 123456789012 gives 1234567890. Ten digits fit easily in 64 bits.
    while (m_pos < size && isDigit(m_data.at(m_pos))) {
        if (digits < maxDigits)
            t.parameter = t.parameter * 10 + (m_data.at(m_pos) - '0');
        ++digits;
        ++m_pos;
    }
    // Tells \b from \b0, whose parameters are both 0.
    t.hasParameter = digits > 0;
    if (negative)
        t.parameter = -t.parameter;
    // One blank after a control word belongs to it.
    if (m_pos < size && m_data.at(m_pos) == ' ')
        ++m_pos;
    return t;
}

} // namespace HelpText::Rtf
