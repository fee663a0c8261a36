// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// The faces the program names are the Windows ones ("Courier New",
// "Arial"). Where such a face is not installed but one made to its metrics
// is, the program asks for that face by its own name. The font system would
// end at the same face for the Windows name, but only after searching every
// installed font for it, once for each size: a few milliseconds at start-up
// for faces already known.
namespace FontFamilies {

// The family to ask for: `family` itself where it is installed or has no
// stand-in installed, else its stand-in.
QString installed(const QString &family);

} // namespace FontFamilies
