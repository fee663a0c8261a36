// SPDX-License-Identifier: GPL-3.0-or-later
#include "espeakVoice.h"

#include "espeakEngine.h"
#include "espeakVoice_p.h"
#include "pulseOutput.h"
#include "shell/errors/runTimeError.h"
#include "speechQueue.h"

std::unique_ptr<EspeakVoice> EspeakVoice::open()
{
    const EspeakEngine &engine = EspeakEngine::instance();
    if (!engine.running()) {
        Err::Raise(VoiceError::EngineUnavailable,
                   QStringLiteral("Speech engine could not be started: ") + engine.failure());
        return nullptr;
    }
    std::shared_ptr<PulseOutput> output = PulseOutput::shared();
    if (!output) {
        Err::Raise(VoiceError::EngineUnavailable,
                   QStringLiteral("Speech engine could not be started: no audio thread"));
        return nullptr;
    }
    std::unique_ptr<EspeakVoice> voice(new EspeakVoice);
    EspeakVoice *self = voice.get();
    voice->m_queue = std::make_unique<SpeechQueue>(
        std::move(output), [self](int stream) { emit self->endStream(stream); },
        [self](int stream, int number, const QString &description) {
            emit self->speakFailed(stream, number, description);
        });
    return voice;
}

EspeakVoice::EspeakVoice() = default;

EspeakVoice::~EspeakVoice() = default;

QStringList EspeakVoice::voiceNames()
{
    QStringList names;
    for (const EspeakEngine::Voice &voice : EspeakEngine::instance().voices())
        names.append(voice.name);
    return names;
}

bool EspeakVoice::selectVoice(int position)
{
    const std::vector<EspeakEngine::Voice> &voices = EspeakEngine::instance().voices();
    if (position < 0 || position >= int(voices.size())) {
        Err::Raise(
            VoiceError::InvalidArgument,
            QStringLiteral("Invalid procedure call or argument: there is no voice at position %1").arg(position));
        return false;
    }
    m_voiceIdentifier = voices[size_t(position)].identifier;
    return true;
}

bool EspeakVoice::setRate(int rate)
{
    if (rate < SlowestRate || rate > FastestRate) {
        Err::Raise(VoiceError::InvalidPropertyValue,
                   QStringLiteral("Invalid property value: rate %1 is not within %2 to %3")
                       .arg(rate)
                       .arg(SlowestRate)
                       .arg(FastestRate));
        return false;
    }
    m_rate = rate;
    return true;
}

SpeechJob EspeakVoice::job(const QString &text) const
{
    return {0, 0, text, m_voiceIdentifier, espeakWordsPerMinute(m_rate), m_audioHandedHook, m_audioEndedHook};
}

bool EspeakVoice::speakAsync(const QString &text)
{
    return m_queue->speakAsync(job(text));
}

bool EspeakVoice::speakSync(const QString &text)
{
    return m_queue->speakSync(job(text));
}

bool EspeakVoice::synthesise(const QString &text, QByteArray *samples)
{
    QString failure;
    if (!EspeakEngine::instance().synthesise(m_voiceIdentifier, espeakWordsPerMinute(m_rate), text, samples,
                                             &failure)) {
        Err::Raise(VoiceError::SynthesisFailed, QStringLiteral("Text could not be synthesised: ") + failure);
        return false;
    }
    return true;
}

int EspeakVoice::sampleRate()
{
    return EspeakEngine::instance().sampleRate();
}

qint64 EspeakVoice::durationUs(qsizetype sampleBytes)
{
    return qint64(sampleBytes) / 2 * 1'000'000 / qMax(1, sampleRate());
}

void EspeakVoice::setAudioHandedHook(AudioHandedHook hook)
{
    m_audioHandedHook = std::move(hook);
}

void EspeakVoice::setAudioEndedHook(AudioEndedHook hook)
{
    m_audioEndedHook = std::move(hook);
}

int EspeakVoice::queuedTexts() const
{
    return m_queue->queuedTexts();
}
