// SPDX-License-Identifier: GPL-3.0-or-later
#include "espeakEngine.h"
#include "espeakVoice.h"
#include "voiceEngine.h"

// Exports the voice engine under C names; the opener releases its smart pointer, so the caller
// owns the voice.
extern "C" Q_DECL_EXPORT VoiceEngine *kalvexOpenVoiceEngine(VoiceEngineListener *listener, VoiceFailure *failure)
{
    return EspeakVoice::open(listener, failure).release();
}

extern "C" Q_DECL_EXPORT void kalvexPrepareVoiceEngine()
{
    EspeakEngine::instance();
}
