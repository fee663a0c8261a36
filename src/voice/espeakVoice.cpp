// SPDX-License-Identifier: GPL-3.0-or-later
#include "espeakVoice.h"

#include "espeakEngine.h"
#include "espeakVoice_p.h"
#include "pulseOutput.h"
#include "speechQueue.h"

// Joins the process-wide speech engine and the shared audio output into one voice object with its
// own voice identifier and rate. The setters only check and store; each spoken text then carries a
// copy of those settings in a SpeechJob, which the queue takes on to synthesis and playback.
// synthesise() bypasses the queue and calls the engine directly. Voices must come from open(),
// because the constructor leaves m_queue null and the speaking methods dereference it.
std::unique_ptr<EspeakVoice> EspeakVoice::open(VoiceEngineListener *listener, VoiceFailure *failure)
{
    const EspeakEngine &engine = EspeakEngine::instance();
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
    std::unique_ptr<EspeakVoice> voice(new EspeakVoice);
    // Both callbacks capture the raw listener pointer, so the listener must stay valid for as long
    // as the queue can call them.
    voice->m_queue = std::make_unique<SpeechQueue>(
        std::move(output), [listener](int stream) { listener->textEnded(stream); },
        [listener](int stream, int number, const QString &description) {
            listener->textFailed(stream, number, description);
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

bool EspeakVoice::selectVoice(int position, VoiceFailure *failure)
{
    const std::vector<EspeakEngine::Voice> &voices = EspeakEngine::instance().voices();
    // With three voices, positions 0 to 2 pass; with an empty list none does. A refused position
    // leaves the earlier choice in place.
    if (position < 0 || position >= int(voices.size())) {
        *failure
            = {VoiceError::InvalidArgument,
               QStringLiteral("Invalid procedure call or argument: there is no voice at position %1").arg(position)};
        return false;
    }
    m_voiceIdentifier = voices[size_t(position)].identifier;
    return true;
}

bool EspeakVoice::setRate(int rate, VoiceFailure *failure)
{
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

// The hooks are copied along with the settings, so a later setter call changes only texts spoken
// after it, not jobs already queued.
SpeechJob EspeakVoice::job(const QString &text) const
{
    SpeechJob job;
    job.text = text;
    job.voiceIdentifier = m_voiceIdentifier;
    job.wordsPerMinute = espeakWordsPerMinute(m_rate);
    job.audioHandedHook = m_audioHandedHook;
    job.audioEndedHook = m_audioEndedHook;
    return job;
}

bool EspeakVoice::speakAsync(const QString &text, VoiceFailure *failure)
{
    return m_queue->speakAsync(job(text), failure);
}

bool EspeakVoice::speakSync(const QString &text, VoiceFailure *failure)
{
    return m_queue->speakSync(job(text), failure);
}

bool EspeakVoice::synthesise(const QString &text, QByteArray *samples, VoiceFailure *failure)
{
    QString why;
    // Synthesis runs on the calling thread and can wait there while another voice's text holds the
    // engine's lock.
    if (!EspeakEngine::instance().synthesise(m_voiceIdentifier, espeakWordsPerMinute(m_rate), text, samples, &why)) {
        *failure = {VoiceError::SynthesisFailed, QStringLiteral("Text could not be synthesised: ") + why};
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
    // Two bytes make one sample: 44100 bytes at 22050 Hz are 22050 samples, giving 1000000 us.
    // Multiplying before dividing keeps fractions of a second, and qMax avoids dividing by zero
    // when the engine has no sample rate.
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
