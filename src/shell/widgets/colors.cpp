// SPDX-License-Identifier: GPL-3.0-or-later
#include "colors.h"

#include <QApplication>
#include <QColor>
#include <QPalette>

namespace Colors {

// Resolves stored colour values to Qt colours and gives them names for speech. A value with the
// top bit set is a system colour: its low byte picks a palette role, and an unlisted one falls
// back to the window colour. Other values are read as 0x00BBGGRR.
QColor toQColor(quint32 value, const QPalette &palette)
{
    if (value & 0x80000000u) {
        switch (value & 0xFFu) {
        case 0x05:
            return palette.color(QPalette::Base);
        case 0x0F:
            return palette.color(QPalette::Button);
        case 0x10:
            return palette.color(QPalette::Dark);
        default:
            return palette.color(QPalette::Window);
        }
    }
    // Red sits in the lowest byte, the reverse of the usual order: 0x00FF8000 gives red 0, green
    // 128, blue 255.
    return QColor(int(value & 0xFFu), int((value >> 8) & 0xFFu), int((value >> 16) & 0xFFu));
}

QColor toQColor(quint32 value)
{
    // For callers with no widget palette at hand; a widget with its own palette may resolve a
    // system colour differently.
    return toQColor(value, QApplication::palette());
}

QString name(quint32 value)
{
    switch (value) {
    case Black:
        return QStringLiteral("black");
    case White:
        return QStringLiteral("white");
    case Red:
        return QStringLiteral("red");
    case Blue:
        return QStringLiteral("blue");
    case NotInPlay:
        return QStringLiteral("light grey");
    case Window:
        return QStringLiteral("window");
    case ButtonFace:
        return QStringLiteral("button face");
    case ButtonShadow:
        return QStringLiteral("button shadow");
    default:
        // Padded to eight digits, so 0xABC reads "0x00000abc".
        return QStringLiteral("0x%1").arg(value, 8, 16, QLatin1Char('0'));
    }
}

} // namespace Colors
