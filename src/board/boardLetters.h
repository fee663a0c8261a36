// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class RichTextView;

namespace BoardLetters {

// Keeps each letter of the big letters column level with the first line of
// its row of numbers, however the rows wrap: a row too long for the board
// takes two or more lines, and the letters below it move down with it. The
// two views hold the same pattern of paragraphs (a letter or a row, a blank
// line, ...) in the same font; where no row wraps nothing is moved.
void levelWithRows(RichTextView *letters, RichTextView *rows);

} // namespace BoardLetters
