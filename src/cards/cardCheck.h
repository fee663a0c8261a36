// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "cardNumbers.h"
#include "patterns/patternCatalogue.h"

#include <QString>

#include <array>
#include <vector>

// The check of a claimed card: does it hold the game's pattern with the
// numbers called so far, and since which call?
namespace CardCheck {

// "BINGO on" names the pattern by its caption; with no pattern, a line.
QString patternName(int pattern);

struct Verdict
{
    bool won = false;
    QString patternName;
    // The call that completed the first form made: its place in the calling
    // order, from 1, and its number.
    int winningCall = 0;
    qint16 winningNumber = 0;
    // The form won (the first completed; among forms completed by the same
    // call, the first in CardForms' order), or else the nearest one (fewest
    // numbers missing, the first such), its name ("top row", or blank), and
    // the numbers it still needs, ascending.
    PatternCatalogue::Cells form;
    QString formName;
    std::vector<qint16> needed;
};

// The card against the genuine calls in the order they were made (each
// number once; shaded numbers are never among them). The free centre counts
// as daubed from the start.
Verdict check(const CardNumbers::Card &card, int pattern, const std::vector<qint16> &callOrder);

// What the check shows on the card, cells indexed 1 to 25 (index 0 unused):
// the daubed cells (the called numbers and the free centre) and the cells
// of the form won or nearest, outlined.
struct Marks
{
    std::array<bool, 26> daubed {};
    std::array<bool, 26> outlined {};
};
Marks marks(const CardNumbers::Card &card, const std::vector<qint16> &callOrder, const Verdict &verdict);

// "BINGO on Four Corner", "BINGO on Bingo, top row" or "Not yet".
QString headline(const Verdict &verdict);
// "won at call 23, O 70" or "still needed: B 5, G 50".
QString detail(const Verdict &verdict);
// A number with its letter, as the verdict names it: "O 70".
QString callName(int number);

} // namespace CardCheck
