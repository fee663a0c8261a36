// SPDX-License-Identifier: GPL-3.0-or-later
#include "voiceModule.h"
#include "espeakVoice.h"

// Opens a voice and passes its ownership to the caller.
extern "C" Q_DECL_EXPORT SpeechVoice *kalvexOpenVoice()
{
    return EspeakVoice::open().release();
}
