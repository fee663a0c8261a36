// SPDX-License-Identifier: GPL-3.0-or-later
#include "espeakModuleVoice.h"
#include "espeakSynthesiser.h"
#include "moduleVoice.h"

// C entry points of the voice module: one hands the caller ownership of an opened voice, the other
// obtains the synthesiser instance ahead of use.
extern "C" Q_DECL_EXPORT ModuleVoice *kalvexOpenModuleVoice(ModuleVoiceListener *listener, VoiceFailure *failure)
{
    return EspeakModuleVoice::open(listener, failure).release();
}

extern "C" Q_DECL_EXPORT void kalvexPrepareVoiceModule()
{
    EspeakSynthesiser::instance();
}
