// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <array>
#include <vector>

// The rules of the 75-ball game that every display of a call shares: B 1-15,
// I 16-30, N 31-45, G 46-60, O 61-75; numbers in decimal, no leading zeros.
namespace CallRules {

QString columnLetter(int number);
// The word that starts a spoken call: "Bee, " ... "Oh, ".
QString spokenWord(int number);

// The current-number panel: letter and number, B5, G52.
QString currentNumberText(int number);
// One past-number entry: empty for an empty slot, else three characters wide
// (B5 and a space, B12).
QString pastEntry(int number);
// Slots 2 to 5 of the history, each entry followed by one space.
QString pastNumbersText(const std::array<qint16, 6> &lastCalls);

// Slot 1 takes the new number, the others move down one; slot 5 is lost.
void recordCall(std::array<qint16, 6> &lastCalls, qint16 number);

// The calling order: a call puts its number at the end (a number already
// there keeps its place, so the order holds each number once); an un-call
// takes it out.
void orderCall(std::vector<qint16> &callOrder, qint16 number);
void orderUncall(std::vector<qint16> &callOrder, qint16 number);

// A 16-bit count that stops at its largest value instead of wrapping.
qint16 countedOne(qint16 count);

} // namespace CallRules
