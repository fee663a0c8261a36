// SPDX-License-Identifier: GPL-3.0-or-later
#include "cardCheck.h"

#include "board/callRules.h"
#include "cardForms.h"

#include <QStringList>

#include <algorithm>
#include <array>
#include <limits>

namespace CardCheck {

namespace {

// Works out whether a card holds a pattern from the numbers called so far. check() turns the
// calling order into a table of when each number came, measures every form that CardForms lists
// against it, and fills a Verdict. marks() then takes that verdict's form for the outline, and
// headline() and detail() put the same verdict into words. So check() comes first, and marks()
// needs the card and calls it was given.
constexpr int notCalled = std::numeric_limits<int>::max();

} // namespace

QString patternName(int pattern)
{
    if (const PatternCatalogue::Pattern *chosen = PatternCatalogue::pattern(pattern))
        return QString::fromLatin1(chosen->caption);
    return QStringLiteral("a line");
}

Verdict check(const CardNumbers::Card &card, int pattern, const std::vector<qint16> &callOrder)
{
    // When each number was called, from 1; a number called twice counts
    // from its first call.
    std::array<int, 76> calledAt;
    calledAt.fill(notCalled);
    for (size_t i = 0; i < callOrder.size(); ++i) {
        const qint16 n = callOrder[i];
        if (n >= 1 && n <= 75 && calledAt[size_t(n)] == notCalled)
            calledAt[size_t(n)] = int(i) + 1;
    }

    Verdict verdict;
    verdict.patternName = patternName(pattern);
    const CardForms::Form *nearest = nullptr;
    const CardForms::Form *won = nullptr;
    // Starts at the maximum so that the first form becomes the nearest one, however many numbers
    // it lacks.
    int fewestMissing = std::numeric_limits<int>::max();
    int firstWin = notCalled;
    for (const CardForms::Form &form : CardForms::forms(pattern)) {
        // A form is complete at the latest of its calls: with numbers called 3rd, 9th, 12th and
        // 20th, completedAt ends as 20.
        int completedAt = 0;
        int missing = 0;
        for (qint16 cell : form.cells) {
            // The free centre holds 0, and slot 0 of calledAt is never filled, so without this
            // skip the centre would count as missing.
            if (cell == CardNumbers::freeCell || cell < 1 || cell > 25)
                continue;
            const int at = calledAt[size_t(card.cells[size_t(cell)])];
            if (at == notCalled)
                ++missing;
            else
                completedAt = std::max(completedAt, at);
        }
        // The strict comparison keeps the earlier form when two are completed by the same call.
        if (missing == 0 && completedAt < firstWin) {
            firstWin = completedAt;
            won = &form;
        }
        if (missing < fewestMissing) {
            fewestMissing = missing;
            nearest = &form;
        }
    }

    if (won) {
        verdict.won = true;
        verdict.form = won->cells;
        verdict.formName = QString::fromLatin1(won->name);
        verdict.winningCall = firstWin;
        // firstWin counts from 1, the vector from 0. It stays 0 only for a form with no numbered
        // cells, which no call completed.
        verdict.winningNumber = firstWin > 0 ? callOrder[size_t(firstWin - 1)] : qint16(0);
        return verdict;
    }
    if (nearest) {
        verdict.form = nearest->cells;
        verdict.formName = QString::fromLatin1(nearest->name);
        for (qint16 cell : nearest->cells) {
            if (cell == CardNumbers::freeCell || cell < 1 || cell > 25)
                continue;
            const qint16 n = card.cells[size_t(cell)];
            if (calledAt[size_t(n)] == notCalled)
                verdict.needed.push_back(n);
        }
        // Cells run row by row across the columns, so the numbers arrive unsorted.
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
    // The centre needs its own test, because its 0 is never marked as called.
    for (size_t k = 1; k <= 25; ++k)
        made.daubed[k] = int(k) == CardNumbers::freeCell || called[size_t(card.cells[k])];
    for (qint16 cell : verdict.form) {
        if (cell >= 1 && cell <= 25)
            made.outlined[size_t(cell)] = true;
    }
    return made;
}

QString headline(const Verdict &verdict)
{
    if (!verdict.won)
        return QStringLiteral("Not yet");
    QString said = QStringLiteral("BINGO on ") + verdict.patternName;
    if (!verdict.formName.isEmpty())
        said += QStringLiteral(", ") + verdict.formName;
    return said;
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
    return CallRules::columnLetter(number) + QLatin1Char(' ') + QString::number(number);
}

} // namespace CardCheck
