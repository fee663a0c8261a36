// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// The series and card number the caller types to check or print cards.
namespace CardEntry {

struct Reading
{
    bool ok = false;
    int series = 0;
    int number = 0;
    // Why the entry names no card, in words for the window.
    QString message;
};

// A whole number in decimal digits, blanks around it allowed; nothing else
// (no sign, no fraction, no separators). -1 for anything else or a number
// too long to be a series or a card.
int wholeNumber(const QString &text);

Reading read(const QString &seriesText, const QString &numberText);

// One print holds at most this many cards, so that no slip of the keyboard
// keeps the printer busy for a day.
constexpr int mostPerPrint = 10000;

struct Range
{
    bool ok = false;
    int series = 0;
    int first = 0;
    int last = 0;
    QString message;
};

// The cards first to last of a series, as the print asks for them.
Range readRange(const QString &seriesText, const QString &firstText, const QString &lastText);

} // namespace CardEntry
