// SPDX-License-Identifier: GPL-3.0-or-later
#include "voiceChoice.h"

namespace VoiceChoice {
QString VoiceIndex;
qint32 VoiceRate = 0;
} // namespace VoiceChoice
