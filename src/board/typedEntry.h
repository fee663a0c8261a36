// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <optional>

// What the caller types into the keyboard-entry box.
namespace TypedEntry {

// A number as the program reads one: blanks, an optional sign, digits with
// an optional fraction (12, -3, 7.5, .5, 8.), blanks. Nothing else.
std::optional<double> number(const QString &text);

// Rounds to the nearest whole number, a half going to the even neighbour.
double roundHalfEven(double value);

// The number an entry calls, if any: a number from 1 to 75 after rounding,
// or a column letter followed by one (the two characters after the letter;
// the letter is not checked against the column).
std::optional<int> calledNumber(const QString &text);

} // namespace TypedEntry
