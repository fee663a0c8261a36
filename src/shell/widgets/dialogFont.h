// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "fontFamilies.h"

#include <QFont>

// The font of buttons, labels, check boxes and text boxes in every window:
// 8 points, in the face whose widths the captions' places allow for.
//
// As the application's font it also gives its hinting to every other font
// of the program (the boards' among them): in full, as Windows draws these
// faces. Stems and cells fall on whole pixels, which stays sharp on a
// projector's coarse ones, and each glyph is drawn once per size instead of
// once for each fraction of a pixel it lands on.
inline QFont dialogFont()
{
    QFont font(FontFamilies::installed(QStringLiteral("Arial")));
    font.setPointSizeF(8);
    font.setHintingPreference(QFont::PreferFullHinting);
    return font;
}
