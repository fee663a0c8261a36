// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <optional>

// The players' board: five rows of fifteen numbers in three-character cells,
// right-aligned, with a blank line (CR LF CR LF) between the rows.
namespace BoardText {

constexpr int cellWidth = 3;

QString numbers();
// Where the cell of a number starts, counting a line break as two characters.
int cellPosition(int number);

// The letters level with the board's rows, blank lines between them.
QString bigLetters();
// The letters beside the number buttons, one to a line.
QString smallLetters();

// The size the board is drawn at for the font-size box's text: the number
// it holds, or 33 points when it holds none (a stored setting, or a size
// typed without Enter).
double drawnFontSize(const QString &text);

// What Enter makes of the box's text: a number below 5 becomes "5", above
// 100 "100"; nullopt when the text is not a number and nothing is redrawn.
std::optional<QString> enteredFontSize(const QString &text);

} // namespace BoardText
