// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class RichTextView;

namespace BoardLetters {

// Keeps each letter of the big letters column level with the first line of
// its row of numbers, however the rows wrap: a row too long for the board
// takes two or more lines, and the letters below it move down with it. The
// two views hold the same pattern of paragraphs (a letter or a row, a blank
// line, ...) in the same font; where no row wraps nothing is moved.
// The letters' document is also made as tall as the rows', so the two
// scroll alike to the last line.
void levelWithRows(RichTextView *letters, RichTextView *rows);

// The width the letters column needs to show its widest letter whole at its
// font's size.
int columnWidth(const RichTextView *letters);

// Rows the board cannot fit are reached by a vertical scroll bar on the
// rows; the letters scroll with them (by the bar or the mouse wheel), so
// each stays level with its row.
void scrollTogether(RichTextView *letters, RichTextView *rows);

} // namespace BoardLetters
