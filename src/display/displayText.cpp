// SPDX-License-Identifier: GPL-3.0-or-later
#include "displayText.h"

#include "board/callRules.h"

#include <QStringList>

namespace DisplayText {

// frmDisplay compares this text with the last one it reported, so equal states must give equal
// text, or a screen reader is told of a change that never happened.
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
    // This sentence is always present; those after it bring their own leading space, so a fresh
    // state reads "No number called. Balls Called: 0."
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
