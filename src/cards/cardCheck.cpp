// SPDX-License-Identifier: GPL-3.0-or-later
#include "cardCheck.h"

#include "board/callRules.h"

#include <QStringList>

#include <algorithm>
#include <array>
#include <limits>

namespace CardCheck {

namespace {

// Every row, every column and both diagonals, in that order.
const std::vector<PatternCatalogue::Cells> &lines()
{
    // Built on the first call and shared afterwards. The order matters: check() keeps the earlier
    // of two equally good lines.
    static const std::vector<PatternCatalogue::Cells> table = [] {
        std::vector<PatternCatalogue::Cells> made;
        for (qint16 row = 0; row < 5; ++row)
            made.push_back({qint16(row * 5 + 1), qint16(row * 5 + 2), qint16(row * 5 + 3), qint16(row * 5 + 4),
                            qint16(row * 5 + 5)});
        for (qint16 column = 1; column <= 5; ++column)
            made.push_back({column, qint16(column + 5), qint16(column + 10), qint16(column + 15), qint16(column + 20)});
        made.push_back({1, 7, 13, 19, 25});
        made.push_back({5, 9, 13, 17, 21});
        return made;
    }();
    return table;
}

// The largest int, so that a real place in the calling order compares below it; check() also
// starts firstWin here to mean no win yet.
constexpr int notCalled = std::numeric_limits<int>::max();

} // namespace

std::vector<PatternCatalogue::Cells> forms(int pattern)
{
    // Frames are looked up before the single pattern. A number that has neither, not just 0, falls
    // through to the lines.
    if (const auto *frames = PatternCatalogue::frames(pattern))
        return *frames;
    if (const PatternCatalogue::Pattern *single = PatternCatalogue::pattern(pattern))
        return {single->blackCells};
    return lines();
}

QString patternName(int pattern)
{
    if (const PatternCatalogue::Pattern *chosen = PatternCatalogue::pattern(pattern))
        return QString::fromLatin1(chosen->caption);
    return QStringLiteral("a line");
}

// Turns the calling order into a table from number to place. A form is complete at the latest
// place among its cells, and the win goes to the form with the earliest completion. With lines
// completed at calls 30 and 23, the winning call is 23.
Verdict check(const CardNumbers::Card &card, int pattern, const std::vector<qint16> &callOrder)
{
    // When each number was called, from 1; a number called twice counts
    // from its first call.
    std::array<int, 76> calledAt;
    calledAt.fill(notCalled);
    // Calls 12, 70, 12 give calledAt[12] = 1 and calledAt[70] = 2; the repeat still uses up place
    // 3.
    for (size_t i = 0; i < callOrder.size(); ++i) {
        const qint16 n = callOrder[i];
        if (n >= 1 && n <= 75 && calledAt[size_t(n)] == notCalled)
            calledAt[size_t(n)] = int(i) + 1;
    }

    Verdict verdict;
    verdict.patternName = patternName(pattern);
    const PatternCatalogue::Cells *nearest = nullptr;
    int fewestMissing = std::numeric_limits<int>::max();
    int firstWin = notCalled;
    // forms() returns by value, and nearest points into this copy until the verdict is filled, so
    // it must outlive the loop.
    const std::vector<PatternCatalogue::Cells> made = forms(pattern);
    for (const PatternCatalogue::Cells &form : made) {
        // Stays 0 for a form without a cell that needs a call, which therefore counts as complete
        // before the first call.
        int completedAt = 0;
        int missing = 0;
        for (qint16 cell : form) {
            // The free centre needs no call, and its stored 0 would otherwise count as missing.
            // The range test keeps the index within card.cells.
            if (cell == CardNumbers::freeCell || cell < 1 || cell > 25)
                continue;
            // The card's number is used as an index unchecked, so it must lie between 0 and 75, as
            // it does on a card from generate().
            const int at = calledAt[size_t(card.cells[size_t(cell)])];
            if (at == notCalled)
                ++missing;
            else
                completedAt = std::max(completedAt, at);
        }
        // The strict comparison leaves the win with the first form in order when one call
        // completes several.
        if (missing == 0 && completedAt < firstWin) {
            firstWin = completedAt;
            verdict.form = form;
        }
        if (missing < fewestMissing) {
            fewestMissing = missing;
            nearest = &form;
        }
    }

    if (firstWin != notCalled) {
        verdict.won = true;
        verdict.winningCall = firstWin;
        // A win at place 0 has no call behind it, so its number stays 0; otherwise places count
        // from 1 and the index from 0.
        verdict.winningNumber = firstWin > 0 ? callOrder[size_t(firstWin - 1)] : qint16(0);
        return verdict;
    }
    if (nearest) {
        verdict.form = *nearest;
        for (qint16 cell : *nearest) {
            if (cell == CardNumbers::freeCell || cell < 1 || cell > 25)
                continue;
            const qint16 n = card.cells[size_t(cell)];
            if (calledAt[size_t(n)] == notCalled)
                verdict.needed.push_back(n);
        }
        // Cells come in the form's order, not by number: the diagonal 5, 9, 17, 21 runs from O
        // back to B, so its numbers arrive descending.
        std::sort(verdict.needed.begin(), verdict.needed.end());
    }
    return verdict;
}

Marks marks(const CardNumbers::Card &card, const std::vector<qint16> &callOrder, const Verdict &verdict)
{
    std::array<bool, 76> called {};
    for (qint16 n : callOrder) {
        if (n >= 1 && n <= 75)
            called[size_t(n)] = true;
    }
    Marks made;
    // The centre needs its own test because it holds 0, and called[0] is never set.
    for (size_t k = 1; k <= 25; ++k)
        made.daubed[k] = int(k) == CardNumbers::freeCell || called[size_t(card.cells[k])];
    // The free centre is outlined too when the form includes it, although check() skips it when
    // counting.
    for (qint16 cell : verdict.form) {
        if (cell >= 1 && cell <= 25)
            made.outlined[size_t(cell)] = true;
    }
    return made;
}

QString headline(const Verdict &verdict)
{
    return verdict.won ? QStringLiteral("BINGO on ") + verdict.patternName : QStringLiteral("Not yet");
}

QString detail(const Verdict &verdict)
{
    if (verdict.won) {
        return QStringLiteral("won at call %1, %2").arg(verdict.winningCall).arg(callName(verdict.winningNumber));
    }
    QStringList needed;
    for (qint16 n : verdict.needed)
        needed << callName(n);
    return QStringLiteral("still needed: ") + needed.join(QStringLiteral(", "));
}

QString callName(int number)
{
    // The number is not padded, so 5 becomes the letter, one blank and "5".
    return CallRules::columnLetter(number) + QLatin1Char(' ') + QString::number(number);
}

} // namespace CardCheck
