// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QtGlobal>

#include <array>
#include <vector>

// The call register: flags 1 to 75 for the genuine calls (1 = called) and,
// apart from them, for the chosen pattern's shading (1 = out of play), the
// count of calls since the last clear, the current number in slot 1 and the
// four before it, and the phrase last handed to speech. The number buttons
// mirror the flags (boardMarks.h).
// CallOrder holds the genuine calls in the order they were made, each
// number once: an un-call takes its number out, a clear empties it, and
// neither shading nor choosing a pattern touches it.
struct CallRegister
{
    std::array<qint16, 76> Called {};
    std::array<qint16, 76> Shaded {};
    qint16 BallCount = 0;
    std::array<qint16, 6> LastCalls {};
    QString CallText;
    std::vector<qint16> CallOrder;
};
