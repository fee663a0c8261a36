#pragma once

#include "speechVoice.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QByteArray>

#include <deque>
#include <functional>
#include <memory>
#include <vector>

class QEventLoop;

// Run-time error numbers the espeak-ng voice raises (Err::Raise).
namespace VoiceError {
enum : int {
    InvalidArgument = 5,        // selectVoice: no voice at that position
    InvalidPropertyValue = 380, // setRate: rate outside -10..10
    EngineUnavailable = 429,    // espeak-ng could not be started (e.g. no voice data)
    NoOutputDevice = 1001,      // there is no default audio output device
    UnsupportedFormat = 1002,   // the output device does not take espeak-ng's sample format
    OutputOpenFailed = 1003,    // the audio output could not be opened
    SynthesisFailed = 1004,     // espeak-ng could not synthesise the text with this voice
    PlaybackFailed = 1005,      // the audio output failed, or stalled, while playing
};
}

// The lowest and highest rate setRate() takes; 0 is espeak-ng's normal pace.
constexpr int SlowestRate = -10;
constexpr int FastestRate = 10;

// espeak-ng's speed in words a minute for a rate of SlowestRate..FastestRate:
// SlowestRate is espeak-ng's minimum (80), 0 its normal (175) and FastestRate
// one below its maximum (449), evenly spaced in between on each side. Every
// step up is faster. Rates outside are clamped.
int espeakWordsPerMinute(int rate);

// A voice of the espeak-ng engine, played through Qt Multimedia.
//
// espeak-ng only synthesises (into memory); each text is then played by an
// audio sink of its own on the default output device, so every text is one
// stream of the audio server. Voice and rate belong to the object: they are
// applied to the process-wide engine before each of its texts is synthesised.
// (espeak-ng keeps a trace of some voices after another is applied: after
// Maltese, say, the default voice says the same text up to a fifth longer.)
//
// speakAsync() texts are played one after another. A text for which
// speakAsync() returned true gets exactly one endStream(), in the order the
// texts were queued, numbered 1, 2, ... per object; one for which it returned
// false gets none. When the output fails in the middle of a text, or has not
// played it out 5 seconds after its own length, playbackFailed() is emitted
// for it, then its endStream(), and the queue goes on with the next text.
//
// speakSync() plays beside the queue (it neither waits for nor delays it),
// takes no stream number and emits no endStream(). It waits in an event loop
// that leaves out user input: mouse, keyboard and touch events are held back
// and delivered after it returns. Timers, socket notifiers, posted events,
// queued signals and repaints are still handled, so queued texts (of this or
// any other voice) go on playing and emit their endStream() meanwhile.
// Objects whose deleteLater() was called before speakSync() are not deleted
// until it has returned.
class EspeakVoice : public SpeechVoice
{
    Q_OBJECT

public:
    using DeviceLookup = std::function<QAudioDevice()>;
    using AudioHandedHook = std::function<void(int streamNumber)>;

    // A voice with espeak-ng's default voice at rate 0, or nullptr with
    // VoiceError::EngineUnavailable raised when espeak-ng cannot be started.
    static std::unique_ptr<EspeakVoice> open();
    // Starts espeak-ng on a thread of its own; open() waits for it to finish.
    static void startEngine();

    ~EspeakVoice() override;

    QStringList voiceNames() override;
    bool selectVoice(int position) override;
    bool setRate(int rate) override;
    bool speakAsync(const QString &text) override;
    bool speakSync(const QString &text) override;

    // The samples of a text in this voice at this rate, in audioFormat(),
    // without playing them.
    bool synthesise(const QString &text, QByteArray *samples);
    // 16-bit mono at espeak-ng's sample rate.
    QAudioFormat audioFormat() const;

    // Where the output device comes from; QMediaDevices::defaultAudioOutput()
    // unless replaced.
    void setDeviceLookup(DeviceLookup lookup);
    // Called the moment the first samples of a queued text are handed to its
    // sink (speakSync texts have stream number 0). For measurements.
    void setAudioHandedHook(AudioHandedHook hook);

signals:
    void playbackFailed(int streamNumber, int errorNumber, const QString &description);

private:
    class Player;

    struct Queued
    {
        int streamNumber;
        QByteArray samples;
    };

    EspeakVoice();

    // 0, or the error number with its description in failure.
    int findOutput(QAudioDevice *device, QString *failure);
    Player *startPlayer(const QAudioDevice &device, const QByteArray &samples, int streamNumber, QString *failure);
    // The output device and the text's samples, or false with Err raised.
    bool prepare(const QString &text, QAudioDevice *device, QByteArray *samples);
    void makeCurrent(Player *player, int streamNumber);
    void startQueued();
    void currentFinished(bool played, int errorNumber, const QString &description);

    QByteArray m_voiceIdentifier; // empty: espeak-ng's default voice
    int m_rate = 0;
    DeviceLookup m_deviceLookup;
    AudioHandedHook m_audioHandedHook;

    std::deque<Queued> m_queue;
    Player *m_current = nullptr;
    int m_currentStream = 0;
    int m_lastStream = 0;
    std::vector<QEventLoop *> m_syncLoops;
};
