// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The voice module's espeak-ng voice linked into a test or benchmark (with
// kalvex_voice_static), behind the program's own voice: what it raises and
// emits is what the program sees, and its measuring hooks are at hand.

#include "shell/errors/runTimeError.h"
#include "voice/engineVoice.h"
#include "voice/espeakVoice.h"

#include <memory>

class LinkedEspeakVoice : public EngineVoice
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
    static int sampleRate() { return EspeakVoice::sampleRate(); }
    static qint64 durationUs(qsizetype sampleBytes) { return EspeakVoice::durationUs(sampleBytes); }
    void setAudioHandedHook(EspeakVoice::AudioHandedHook hook) { espeak().setAudioHandedHook(std::move(hook)); }
    void setAudioEndedHook(EspeakVoice::AudioEndedHook hook) { espeak().setAudioEndedHook(std::move(hook)); }
    int queuedTexts() { return espeak().queuedTexts(); }

private:
    LinkedEspeakVoice()
        : EngineVoice([](::VoiceEngineListener *listener) -> VoiceEngine * {
            VoiceFailure failure;
            std::unique_ptr<EspeakVoice> voice = EspeakVoice::open(listener, &failure);
            if (!voice)
                Err::Raise(failure.number, failure.description);
            return voice.release();
        })
    { }

    EspeakVoice &espeak() { return static_cast<EspeakVoice &>(*engine()); }
};
