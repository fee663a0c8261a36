#include "espeakVoice.h"
#include "voiceModule.h"

extern "C" Q_DECL_EXPORT SpeechVoice *kalvexOpenVoice()
{
    return EspeakVoice::open().release();
}
