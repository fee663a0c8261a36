// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// The voice chosen in Voice Options, kept for this run only: the voice's
// position in the voice list ("" = the engine's default voice) and its rate,
// -10 to 10. Every spoken call applies them; start-up sets them to "" and 0.
// They are program-wide.
namespace VoiceChoice {
extern QString VoiceIndex;
extern qint32 VoiceRate;
} // namespace VoiceChoice
