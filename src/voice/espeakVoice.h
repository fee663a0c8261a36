#pragma once

#include "speechVoice.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QByteArray>
#include <QElapsedTimer>

#include <deque>
#include <functional>
#include <memory>
#include <vector>

class QTimer;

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
// Nothing of the sound server is touched on the calling (GUI) thread: the
// texts are synthesised and played on the program's audio thread, one at a
// time, each when it reaches the front of the queue (a queued text holds its
// words, not its audio). The queued texts of one voice are played through one
// audio sink that stays open from text to text, so that the server keeps the
// stream's short latency; it is opened at the first text, and again (on the
// default output device of the moment) at the next text after it has failed.
// Voice and rate belong to the object: they are applied to the process-wide
// engine before each of its texts is synthesised. (espeak-ng keeps a trace of
// some voices after another is applied: after Maltese, say, the default voice
// says the same text up to a fifth longer.)
//
// speakAsync() returns at once, whatever the sound server does. A text for
// which it returned true gets exactly one endStream(), on the GUI thread, in
// the order the texts were queued, numbered 1, 2, ... per object; one for
// which it returned false gets none. A text that cannot be played (no output
// device, the output cannot be opened, fails or stalls while playing, the
// text cannot be synthesised) gets playbackFailed() and then its endStream(),
// and the queue goes on with the next text. While the output is stalled (it
// has not answered for a while), the texts that reach the front of the queue
// are ended the same way at once rather than heaped up behind it. The first
// failure of an outage is also raised (Err) by the next speakAsync() call,
// which then returns false; later failures of the same outage are not raised
// again, until a text has been played.
//
// speakSync() plays beside the queue (it neither waits for nor delays it),
// takes no stream number and emits no endStream(). It waits in an event loop
// that leaves out user input: mouse, keyboard and touch events are held back
// and delivered after it returns. Timers, socket notifiers, posted events,
// queued signals and repaints are still handled, so queued texts (of this or
// any other voice) go on playing and emit their endStream() meanwhile. It
// gives up, with VoiceError::PlaybackFailed, when the output stalls.
// Objects whose deleteLater() was called before speakSync() are not deleted
// until it has returned.
class EspeakVoice : public SpeechVoice
{
    Q_OBJECT

public:
    // Called on the audio thread.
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
    // unless replaced. Applies from the next opening of the output.
    void setDeviceLookup(DeviceLookup lookup);
    // Called the moment the first samples of a text are handed to its sink
    // (speakSync texts have stream number 0). For measurements.
    void setAudioHandedHook(AudioHandedHook hook);

    // Texts queued and not yet ended (the one playing among them).
    int queuedTexts() const;

signals:
    void playbackFailed(int streamNumber, int errorNumber, const QString &description);

private:
    class Output;
    class Track;

    struct Job
    {
        quint64 ticket = 0;
        int streamNumber = 0;
        QString text;
        QByteArray voiceIdentifier;
        int wordsPerMinute = 0;
        DeviceLookup deviceLookup;
        AudioHandedHook audioHandedHook;
    };

    struct Failure
    {
        int number = 0;
        QString description;
    };

    // A job handed to the output and not yet answered for.
    struct Handed
    {
        quint64 ticket = 0;
        int streamNumber = 0;
        qint64 handedMs = 0;
        qint64 deadlineMs = 0;
        bool abandoned = false; // ended here as stalled; the output still has it
    };

    EspeakVoice();

    Job makeJob(const QString &text);
    void schedulePump();
    void pump();
    void handOver(Job job);
    void playing(quint64 ticket, qint64 durationUs);
    void finished(quint64 ticket, int errorNumber, const QString &description);
    void watch();
    // Emits what ends a queued text; false when the voice was deleted meanwhile.
    bool complete(int streamNumber, int errorNumber, const QString &description);
    void noteFailure(int errorNumber, const QString &description);

    QByteArray m_voiceIdentifier; // empty: espeak-ng's default voice
    int m_rate = 0;
    DeviceLookup m_deviceLookup;
    AudioHandedHook m_audioHandedHook;

    Output *m_output; // lives on the audio thread; deleted with deleteLater()
    std::deque<Job> m_queue;
    Handed m_current; // ticket 0: the output holds no queued text
    bool m_stalled = false;
    bool m_pumpScheduled = false;
    bool m_frontWaiting = false; // the front of the queue waits for a stalled output
    qint64 m_frontSinceMs = 0;
    quint64 m_lastTicket = 0;
    int m_lastStream = 0;
    Failure m_unreported;
    bool m_outageReported = false;
    QElapsedTimer m_clock;
    QTimer *m_watchdog;

    struct SyncWait;
    std::vector<SyncWait *> m_syncWaits;
};
