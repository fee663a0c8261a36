// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "moduleVoice.h"

#include <QByteArray>

#include <functional>
#include <memory>

class SpeechQueue;
struct SpeechJob;

// A voice of the espeak-ng engine, played through the sound server: the
// module's side of the voice, what kalvexOpenModuleVoice() hands the program.
//
// speakAsync() returns at once, whatever the sound server does. A text for
// which it returned true gets exactly one textEnded() (it has played) or
// textFailed() (it could not be played), on the GUI thread, in the order
// the texts were queued, numbered 1, 2, ... per object, unless the object
// is destroyed first; one for which it returned false gets neither. While
// no sound server can be reached, or the server does not answer,
// speakAsync() and speakSync() fail. Voice and rate belong to the object.
//
// speakSync() plays behind the text this voice is saying (or synthesising)
// now, and ahead of the texts still waiting in its queue; it takes no
// stream number and tells nothing. It waits in an event loop that leaves
// out user input: timers, posted events, queued signals and repaints are
// still handled, so the texts of other voices go on meanwhile.
class EspeakModuleVoice : public ModuleVoice
{
public:
    using AudioHandedHook = std::function<void(int streamNumber)>;
    using AudioEndedHook = std::function<void(int streamNumber, qint64 lateUs)>;

    // A voice with espeak-ng's default voice at rate 0, or nullptr with the
    // failure told when espeak-ng or the audio thread cannot be started.
    static std::unique_ptr<EspeakModuleVoice> open(ModuleVoiceListener *listener, VoiceFailure *failure);
    ~EspeakModuleVoice() override;

    QStringList voiceNames() override;
    bool selectVoice(int position, VoiceFailure *failure) override;
    bool setRate(int rate, VoiceFailure *failure) override;
    bool speakAsync(const QString &text, VoiceFailure *failure) override;
    bool speakSync(const QString &text, VoiceFailure *failure) override;

    // The samples of a text in this voice at this rate, 16-bit mono at
    // sampleRate(), without playing them.
    bool synthesise(const QString &text, QByteArray *samples, VoiceFailure *failure);
    static int sampleRate();
    static qint64 durationUs(qsizetype sampleBytes);
    // Called on the audio thread the moment the first samples of a text are
    // handed to the server (speakSync texts have stream number 0).
    void setAudioHandedHook(AudioHandedHook hook);
    // Called on the audio thread as a text that has played is ended, with
    // how long after its last sample was heard, by the server's timing.
    void setAudioEndedHook(AudioEndedHook hook);
    // Texts queued and not yet ended (the one playing among them).
    int queuedTexts() const;

private:
    EspeakModuleVoice();
    // The text as the queue takes it, with the voice's settings of now.
    SpeechJob job(const QString &text) const;

    QByteArray m_voiceIdentifier; // empty: espeak-ng's default voice
    int m_rate = 0;
    AudioHandedHook m_audioHandedHook;
    AudioEndedHook m_audioEndedHook;
    std::unique_ptr<SpeechQueue> m_queue;
};
