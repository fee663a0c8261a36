// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "fontFamilies.h"

#include <QFont>

// The font of buttons, labels, check boxes and text boxes in every window:
// 8 points, in the face whose widths the captions' places allow for.
inline QFont dialogFont()
{
    QFont font(FontFamilies::installed(QStringLiteral("Arial")));
    font.setPointSizeF(8);
    return font;
}
