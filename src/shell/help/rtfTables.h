// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "helpText.h"

#include <QByteArray>
#include <QChar>

#include <optional>

// What the rich-text reader knows of the format's words, as tables.
namespace HelpText::Rtf {

// The formatting a group carries, inherited by the groups inside it.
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

// Destinations whose text is not part of the document (a group that opens
// with one of these words, or with \*).
bool isSkippedDestination(const QByteArray &word);

// The character a control word or control symbol writes, if it writes one.
std::optional<QChar> specialCharacter(const QByteArray &word);
std::optional<QChar> specialSymbol(char symbol);

// Words that end a paragraph: \par, and \sect and \page, which the view
// shows as plain paragraph ends.
bool endsParagraph(const QByteArray &word);

// The code-page words (\ansicpg N, \mac, \pc, \pca) and the text codec one
// names; no codec for a code page the reader leaves as it was.
bool isCodePageWord(const QByteArray &word);
std::optional<QByteArray> codePage(const QByteArray &word, bool hasParameter, qint64 parameter);

// Applies a character or paragraph formatting word (\b, \i, \ul, \fs,
// \cf, \plain, \pard, \ql ...) to the state; false for any other word.
bool applyFormatting(State &state, const QByteArray &word, bool hasParameter, qint64 parameter);

} // namespace HelpText::Rtf
