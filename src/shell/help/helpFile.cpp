// SPDX-License-Identifier: GPL-3.0-or-later
#include "helpText.h"

#include <QStringDecoder>

namespace HelpText {

// Tells rich text from plain text and decodes the plain kind. decodePlain tries the encodings from
// the strictest sign to the loosest: a byte-order mark, then valid UTF-8, then Windows-1252.
bool isRtf(const QByteArray &data)
{
    return data.startsWith("{\\rtf");
}

std::optional<QString> decodePlain(const QByteArray &data)
{
    // Notepad's "Unicode" is UTF-16 with a byte-order mark.
    if (data.startsWith("\xFF\xFE") || data.startsWith("\xFE\xFF")) {
        QStringDecoder decoder(data.startsWith("\xFF\xFE") ? QStringConverter::Utf16LE : QStringConverter::Utf16BE);
        const QString text = decoder.decode(data.mid(2));
        // An odd size means half a character is left over at the end.
        if (data.size() % 2 != 0 || decoder.hasError() || text.contains(QChar(0)))
            return std::nullopt;
        return text;
    }
    // Comes after the UTF-16 case, where plain English text has a zero in every other byte.
    if (data.contains('\0'))
        return std::nullopt;
    QByteArray bytes = data;
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    // Stateless makes a sequence cut off at the end an error; otherwise the decoder would wait for
    // more bytes.
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    const QString text = utf8.decode(bytes);
    // A lone byte E9 before a blank is not valid UTF-8, so such a file goes on to Windows-1252,
    // where it is é.
    if (!utf8.hasError())
        return text;
    QStringDecoder windows1252("windows-1252");
    // Not every Qt build has this decoder. Latin-1 differs from it only in the bytes 80 to 9F.
    if (!windows1252.isValid())
        return QString::fromLatin1(bytes);
    return windows1252.decode(bytes);
}

} // namespace HelpText
