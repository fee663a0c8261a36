// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The voice module's espeak-ng voice linked into a test or benchmark (with
// kalvex_voice_static), behind the program's own voice: what it raises and
// emits is what the program sees, and its measuring hooks are at hand.

#include "shell/errors/runTimeError.h"
#include "voice/espeakModuleVoice.h"
#include "voice/voiceModuleClient.h"

#include <memory>

class LinkedEspeakVoice : public VoiceModuleClient
{
public:
    // Opened at once: nullptr, with the error raised, when it cannot be.
    static std::unique_ptr<LinkedEspeakVoice> open()
    {
        std::unique_ptr<LinkedEspeakVoice> voice(new LinkedEspeakVoice);
        if (!voice->engine())
            return nullptr;
        return voice;
    }

    bool synthesise(const QString &text, QByteArray *samples)
    {
        VoiceFailure failure;
        if (espeak().synthesise(text, samples, &failure))
            return true;
        Err::Raise(failure.number, failure.description);
        return false;
    }
    static int sampleRate() { return EspeakModuleVoice::sampleRate(); }
    static qint64 durationUs(qsizetype sampleBytes) { return EspeakModuleVoice::durationUs(sampleBytes); }
    void setAudioHandedHook(EspeakModuleVoice::AudioHandedHook hook) { espeak().setAudioHandedHook(std::move(hook)); }
    void setAudioEndedHook(EspeakModuleVoice::AudioEndedHook hook) { espeak().setAudioEndedHook(std::move(hook)); }
    int queuedTexts() { return espeak().queuedTexts(); }

private:
    LinkedEspeakVoice()
        : VoiceModuleClient([](::ModuleVoiceListener *listener) -> ModuleVoice * {
            VoiceFailure failure;
            std::unique_ptr<EspeakModuleVoice> voice = EspeakModuleVoice::open(listener, &failure);
            if (!voice)
                Err::Raise(failure.number, failure.description);
            return voice.release();
        })
    { }

    EspeakModuleVoice &espeak() { return static_cast<EspeakModuleVoice &>(*engine()); }
};
