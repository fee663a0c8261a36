// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

// The help file's text, read without a window system: plain text in UTF-8
// (or UTF-16 with its byte-order mark), falling back to Windows-1252, or a
// file in rich text format, read into paragraphs of formatted runs.
//
// The rich-text reader takes any bytes: it runs in one pass, keeps at most
// maxDepth groups of state, and everything it produces is bounded by the
// size of its input.
namespace HelpText {

// Larger files are refused: a help text is a few pages.
constexpr qint64 maxFileSize = 4 * 1024 * 1024;
constexpr int maxDepth = 200;

// A rich-text file starts with "{\rtf".
bool isRtf(const QByteArray &data);

// The text of a plain file, line breaks kept as they are; no value for a
// file that is not text (one holding NUL bytes).
std::optional<QString> decodePlain(const QByteArray &data);

struct Run
{
    QString text;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    // Points; 0 = the view's own size.
    double points = 0;
    // 0xRRGGBB; only when hasColor, otherwise the view's text colour.
    quint32 color = 0;
    bool hasColor = false;

    bool sameFormat(const Run &other) const
    {
        return bold == other.bold && italic == other.italic && underline == other.underline && points == other.points
            && hasColor == other.hasColor && (!hasColor || color == other.color);
    }
};

enum class Alignment { Left, Right, Centre, Justify };

struct Paragraph
{
    QList<Run> runs;
    Alignment alignment = Alignment::Left;
};

struct Document
{
    QList<Paragraph> paragraphs;
    QString plainText() const;
};

// Reads the text and its character and paragraph formatting; pictures,
// objects, headers, footers, field instructions and other destinations that
// are not text are left out. Bytes written as \'hh or typed above ASCII are
// decoded in the file's code page (\ansicpg, \mac, \pc, \pca; Windows-1252
// when none is given), \uN gives the character N, and \ucN says how many
// characters after it are its fallback for other readers, skipped here.
Document readRtf(const QByteArray &data);

// A view lays a paragraph out in a time that grows faster than its length,
// so a help file of one long line would hold the window for minutes. Lines
// (paragraphs) longer than this are broken into lines of at most this many
// characters: after the last blank within the limit, or at the limit where
// there is none.
constexpr int longestLine = 1000;
QString withLongLinesBroken(const QString &text);
Document withLongLinesBroken(Document document);

} // namespace HelpText
