// SPDX-License-Identifier: GPL-3.0-or-later
#include "espeakModuleVoice.h"

#include "espeakModuleVoice_p.h"
#include "espeakSynthesiser.h"
#include "pulseOutput.h"
#include "speechQueue.h"

// Gives the program a voice that speaks through espeak-ng and the shared sound output. open()
// checks the engine first, then the output, and only then builds the voice with its queue, whose
// callbacks go to the listener by plain pointer, so the listener must outlive them. Voice and rate
// are only stored here; job() copies them into each text, and the queue takes it from there.
// synthesise() goes straight to the engine instead.
std::unique_ptr<EspeakModuleVoice> EspeakModuleVoice::open(ModuleVoiceListener *listener, VoiceFailure *failure)
{
    const EspeakSynthesiser &engine = EspeakSynthesiser::instance();
    if (!engine.running()) {
        *failure = {VoiceError::EngineUnavailable,
                    QStringLiteral("Speech engine could not be started: ") + engine.failure()};
        return nullptr;
    }
    std::shared_ptr<PulseOutput> output = PulseOutput::shared();
    if (!output) {
        *failure
            = {VoiceError::EngineUnavailable, QStringLiteral("Speech engine could not be started: no audio thread")};
        return nullptr;
    }
    std::unique_ptr<EspeakModuleVoice> voice(new EspeakModuleVoice);
    voice->m_queue = std::make_unique<SpeechQueue>(
        std::move(output), [listener](int stream) { listener->textEnded(stream); },
        [listener](int stream, int number, const QString &description) {
            listener->textFailed(stream, number, description);
        });
    return voice;
}

EspeakModuleVoice::EspeakModuleVoice() = default;

// Defined here because the header only forward-declares SpeechQueue, and unique_ptr needs the
// complete type to delete it.
EspeakModuleVoice::~EspeakModuleVoice() = default;

QStringList EspeakModuleVoice::voiceNames()
{
    QStringList names;
    for (const EspeakSynthesiser::Voice &voice : EspeakSynthesiser::instance().voices())
        names.append(voice.name);
    return names;
}

bool EspeakModuleVoice::selectVoice(int position, VoiceFailure *failure)
{
    const std::vector<EspeakSynthesiser::Voice> &voices = EspeakSynthesiser::instance().voices();
    if (position < 0 || position >= int(voices.size())) {
        *failure
            = {VoiceError::InvalidArgument,
               QStringLiteral("Invalid procedure call or argument: there is no voice at position %1").arg(position)};
        return false;
    }
    // Only remembered: the engine loads the voice when a text is synthesised. Positions follow the
    // order of voiceNames(), counted from 0.
    m_voiceIdentifier = voices[size_t(position)].identifier;
    return true;
}

bool EspeakModuleVoice::setRate(int rate, VoiceFailure *failure)
{
    // Both ends are allowed. A rate outside is refused and the old one kept, although
    // espeakWordsPerMinute() would clamp it.
    if (rate < SlowestRate || rate > FastestRate) {
        *failure = {VoiceError::InvalidPropertyValue,
                    QStringLiteral("Invalid property value: rate %1 is not within %2 to %3")
                        .arg(rate)
                        .arg(SlowestRate)
                        .arg(FastestRate)};
        return false;
    }
    m_rate = rate;
    return true;
}

SpeechJob EspeakModuleVoice::job(const QString &text) const
{
    SpeechJob job;
    job.text = text;
    job.voiceIdentifier = m_voiceIdentifier;
    // Rate 5 gives 175 + 274 * 5 / 10 = 312 words a minute; rate -4 gives 175 - 95 * 4 / 10 = 137.
    job.wordsPerMinute = espeakWordsPerMinute(m_rate);
    job.audioHandedHook = m_audioHandedHook;
    job.audioEndedHook = m_audioEndedHook;
    return job;
}

bool EspeakModuleVoice::speakAsync(const QString &text, VoiceFailure *failure)
{
    return m_queue->speakAsync(job(text), failure);
}

bool EspeakModuleVoice::speakSync(const QString &text, VoiceFailure *failure)
{
    return m_queue->speakSync(job(text), failure);
}

bool EspeakModuleVoice::synthesise(const QString &text, QByteArray *samples, VoiceFailure *failure)
{
    QString why;
    // Runs on the calling thread and waits for the lock that all synthesis shares, so it can block
    // while another text is being synthesised.
    if (!EspeakSynthesiser::instance().synthesise(m_voiceIdentifier, espeakWordsPerMinute(m_rate), text, samples,
                                                  &why)) {
        *failure = {VoiceError::SynthesisFailed, QStringLiteral("Text could not be synthesised: ") + why};
        return false;
    }
    return true;
}

int EspeakModuleVoice::sampleRate()
{
    return EspeakSynthesiser::instance().sampleRate();
}

qint64 EspeakModuleVoice::durationUs(qsizetype sampleBytes)
{
    // Two bytes make one sample: at 22050 samples a second, 44100 bytes last 1,000,000 us. qMax
    // avoids a division by zero when the engine did not start and its rate is 0.
    return qint64(sampleBytes) / 2 * 1'000'000 / qMax(1, sampleRate());
}

void EspeakModuleVoice::setAudioHandedHook(AudioHandedHook hook)
{
    // Reaches only texts spoken from now on, as each job carries its own copy of the hook.
    m_audioHandedHook = std::move(hook);
}

void EspeakModuleVoice::setAudioEndedHook(AudioEndedHook hook)
{
    m_audioEndedHook = std::move(hook);
}

int EspeakModuleVoice::queuedTexts() const
{
    // No null check is needed: the constructor is private, and open() sets the queue before
    // handing the voice out.
    return m_queue->queuedTexts();
}
