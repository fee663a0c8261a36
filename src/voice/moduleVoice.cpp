// SPDX-License-Identifier: GPL-3.0-or-later
#include "moduleVoice.h"

#include "shell/startup/programModule.h"
#include "voiceModule.h"

namespace {

// Delays opening the real voice until an operation needs it: each override asks engine(), which
// returns the voice it holds or looks up the module's entry point and calls it. Each object owns
// its own engine voice, while g_entry is common to them all.
KalvexOpenVoice g_entry = nullptr;

} // namespace

ModuleVoice::ModuleVoice() = default;

ModuleVoice::~ModuleVoice() = default;

SpeechVoice *ModuleVoice::engine()
{
    if (m_engine)
        return m_engine.get();
    const KalvexOpenVoice open
        = ProgramModule::entryPoint(g_entry, KALVEX_VOICE_MODULE, KALVEX_VOICE_ENTRY, QStringLiteral("Speech engine"));
    if (!open)
        return nullptr;
    m_engine.reset(open());
    if (!m_engine)
        return nullptr;
    // Reached once per opened voice, since later calls return early above; connecting again would
    // relay every signal twice.
    connect(m_engine.get(), &SpeechVoice::endStream, this, &SpeechVoice::endStream);
    connect(m_engine.get(), &SpeechVoice::speakFailed, this, &SpeechVoice::speakFailed);
    return m_engine.get();
}

QStringList ModuleVoice::voiceNames()
{
    SpeechVoice *voice = engine();
    // An empty list may also mean that the engine failed to open, so callers check Err as well.
    return voice ? voice->voiceNames() : QStringList();
}

bool ModuleVoice::selectVoice(int position)
{
    SpeechVoice *voice = engine();
    return voice && voice->selectVoice(position);
}

bool ModuleVoice::setRate(int rate)
{
    SpeechVoice *voice = engine();
    return voice && voice->setRate(rate);
}

bool ModuleVoice::speakAsync(const QString &text)
{
    SpeechVoice *voice = engine();
    return voice && voice->speakAsync(text);
}

bool ModuleVoice::speakSync(const QString &text)
{
    SpeechVoice *voice = engine();
    return voice && voice->speakSync(text);
}
