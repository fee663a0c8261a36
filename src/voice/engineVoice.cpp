// SPDX-License-Identifier: GPL-3.0-or-later
#include "engineVoice.h"

#include "shell/errors/runTimeError.h"
#include "shell/startup/programModule.h"

namespace {

KalvexOpenVoiceEngine g_entry = nullptr;

} // namespace

EngineVoice::EngineVoice(Opener open)
    : m_open(std::move(open))
{ }

// The engine's voice goes first: it tells this one nothing more.
EngineVoice::~EngineVoice() = default;

EngineVoice::Opener EngineVoice::moduleOpener()
{
    return [](VoiceEngineListener *listener) -> VoiceEngine * {
        const KalvexOpenVoiceEngine open = ProgramModule::entryPoint(g_entry, KALVEX_VOICE_MODULE, KALVEX_VOICE_ENTRY,
                                                                     QStringLiteral("Speech engine"));
        if (!open)
            return nullptr;
        VoiceFailure failure;
        VoiceEngine *engine = open(listener, &failure);
        if (!engine)
            Err::Raise(failure.number, failure.description);
        return engine;
    };
}

VoiceEngine *EngineVoice::engine()
{
    if (!m_engine)
        m_engine.reset(m_open(this));
    return m_engine.get();
}

bool EngineVoice::raised(bool done, const VoiceFailure &failure)
{
    if (!done)
        Err::Raise(failure.number, failure.description);
    return done;
}

QStringList EngineVoice::voiceNames()
{
    VoiceEngine *voice = engine();
    return voice ? voice->voiceNames() : QStringList();
}

bool EngineVoice::selectVoice(int position)
{
    VoiceEngine *voice = engine();
    VoiceFailure failure;
    return voice && raised(voice->selectVoice(position, &failure), failure);
}

bool EngineVoice::setRate(int rate)
{
    VoiceEngine *voice = engine();
    VoiceFailure failure;
    return voice && raised(voice->setRate(rate, &failure), failure);
}

bool EngineVoice::speakAsync(const QString &text)
{
    VoiceEngine *voice = engine();
    VoiceFailure failure;
    return voice && raised(voice->speakAsync(text, &failure), failure);
}

bool EngineVoice::speakSync(const QString &text)
{
    VoiceEngine *voice = engine();
    VoiceFailure failure;
    return voice && raised(voice->speakSync(text, &failure), failure);
}

void EngineVoice::textEnded(int streamNumber)
{
    emit endStream(streamNumber);
}

void EngineVoice::textFailed(int streamNumber, int errorNumber, const QString &description)
{
    emit speakFailed(streamNumber, errorNumber, description);
}
