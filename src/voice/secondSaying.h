// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// The second saying of a spoken call: the letter word, then the digits one
// by one ("Oh, 62" becomes "Oh, 6 ,2"). A one-digit B is said again, except
// B 4, whose second saying is "And After". Any other text stays as it is.
namespace SecondSaying {

QString of(const QString &phrase);

} // namespace SecondSaying
