// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>

// The rich-text file's tokens: groups, control words with their parameter,
// control symbols, bytes written as \'hh, and plain text bytes. Raw line
// breaks carry no meaning in the format and are not tokens.
namespace HelpText::Rtf {

struct Token
{
    enum class Kind {
        End,
        OpenGroup,
        CloseGroup,
        // A backslash that makes nothing: one at the end of the file, or \'
        // without two hex digits after it.
        Empty,
        Word,
        Symbol,
        HexByte,
        Text,
    };
    Kind kind = Kind::End;
    // Word: its letters (at most 32) and its parameter, if digits follow.
    QByteArray word;
    bool hasParameter = false;
    qint64 parameter = 0;
    // Symbol, HexByte, Text: the character or byte.
    char c = 0;
};

class Lexer
{
public:
    explicit Lexer(const QByteArray &data)
        : m_data(data)
    { }

    Token next();
    // Passes over the bytes of a \bin word, which are not rich text.
    void skip(qint64 count);

private:
    Token word();

    const QByteArray &m_data;
    qsizetype m_pos = 0;
};

} // namespace HelpText::Rtf
