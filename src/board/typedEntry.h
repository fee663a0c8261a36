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

// What a key typed while the main window's focus rests on a button or a
// check box does: the keys the entry box takes go to it wherever the focus
// is, so a number typed there is called by the Enter after it.
enum class KeyElsewhere {
    Button, // the focused control's own (Space, Enter, Tab, anything else)
    Type,   // typed into the entry box, which takes the focus: digits and column letters
    Handle, // handled as the entry box handles it, focus left alone: R and P
};
KeyElsewhere keyElsewhere(QChar typed);

} // namespace TypedEntry
