// SPDX-License-Identifier: GPL-3.0-or-later
#include "displayText.h"

#include "board/callRules.h"

#include <QStringList>

#include <algorithm>

namespace DisplayText {

void followCalls(std::vector<qint16> &order, const std::array<bool, 76> &called)
{
    std::array<bool, 76> listed {};
    order.erase(
        std::remove_if(order.begin(), order.end(), [&](qint16 n) { return n < 1 || n > 75 || !called[size_t(n)]; }),
        order.end());
    for (qint16 n : order)
        listed[size_t(n)] = true;
    for (qint16 n = 1; n <= 75; ++n) {
        if (called[size_t(n)] && !listed[size_t(n)])
            order.push_back(n);
    }
}

QString describe(const PlayersDisplay::State &state, bool bingo)
{
    QString text;
    if (bingo)
        text += QStringLiteral("BINGO. ");
    const qint16 current = state.lastCalls[1];
    if (current != 0)
        text += QStringLiteral("Current number ") + CallRules::currentNumberText(current) + QStringLiteral(". ");
    else
        text += QStringLiteral("No number called. ");
    text += QStringLiteral("Balls Called: ") + QString::number(state.ballCount) + QLatin1Char('.');
    if (!state.callOrder.empty()) {
        QStringList called;
        for (qint16 n : state.callOrder)
            called << CallRules::currentNumberText(n);
        text += QStringLiteral(" Called: ") + called.join(QStringLiteral(", ")) + QLatin1Char('.');
    }
    if (!state.patternName.isEmpty())
        text += QStringLiteral(" Pattern: ") + state.patternName + QLatin1Char('.');
    return text;
}

} // namespace DisplayText
