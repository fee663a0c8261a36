// SPDX-License-Identifier: GPL-3.0-or-later
#include "moduleVoice.h"

#include "shell/errors/runTimeError.h"
#include "shell/startup/programModule.h"
#include "voiceModule.h"

namespace {

KalvexOpenVoice entryPoint(QString *failure)
{
    static KalvexOpenVoice entry = nullptr;
    if (!entry)
        entry = reinterpret_cast<KalvexOpenVoice>(
            ProgramModule::resolve(KALVEX_VOICE_MODULE, KALVEX_VOICE_ENTRY, failure));
    return entry;
}

} // namespace

ModuleVoice::ModuleVoice() = default;

ModuleVoice::~ModuleVoice() = default;

SpeechVoice *ModuleVoice::engine()
{
    if (m_engine)
        return m_engine.get();
    QString failure;
    const KalvexOpenVoice open = entryPoint(&failure);
    if (!open) {
        Err::Raise(Err::CannotCreateObject, QStringLiteral("Speech engine could not be started: ") + failure);
        return nullptr;
    }
    m_engine.reset(open());
    if (!m_engine)
        return nullptr;
    connect(m_engine.get(), &SpeechVoice::endStream, this, &SpeechVoice::endStream);
    connect(m_engine.get(), &SpeechVoice::speakFailed, this, &SpeechVoice::speakFailed);
    return m_engine.get();
}

QStringList ModuleVoice::voiceNames()
{
    SpeechVoice *voice = engine();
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
