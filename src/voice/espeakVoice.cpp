#include "espeakVoice.h"

#include "shell/errors/runTimeError.h"

#include <espeak-ng/espeak_ng.h>
#include <espeak-ng/speak_lib.h>

#include <QAudioSink>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QMediaDevices>
#include <QMutex>
#include <QPointer>
#include <QSet>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <list>
#include <mutex>
#include <thread>
#include <vector>

namespace {

// speakSync texts are not numbered; the audio-handed hook sees them as 0.
constexpr int UnnumberedStream = 0;

// Kept short so that what the server reports as played stays close to what
// has been heard; the server takes a whole text at once regardless.
constexpr qint64 SinkBufferUs = 100'000;
constexpr int PollIntervalMs = 10;
// The audio thread gives up on a text not played out this long after its
// own duration; the GUI thread waits a little longer for the audio thread.
constexpr qint64 StallMarginUs = 5'000'000;
constexpr qint64 WatchSlackMs = 1'000;
// After a text has stood still in the sink, the next one waits this long for
// the server to take audio again (what the sink still holds plays first).
constexpr qint64 StandingGraceUs = 2'500'000;
// Synthesising a text and opening the output take a few milliseconds; an
// output that has not started a text after this long has stalled.
constexpr qint64 StartLimitMs = 6'000;
constexpr int WatchIntervalMs = 50;
// While the output hangs, a text at the front of the queue waits this long
// for it to answer before it is ended as not played.
constexpr qint64 StalledGraceMs = 1'000;
// Qt's audio engine reconnects to a sound server that went away once, three
// seconds after the loss: an output lost while playing is tried again for a
// while at the next text, which then speaks once the server is back.
constexpr qint64 ReopenWindowMs = 4'500;
constexpr int ReopenIntervalMs = 250;

const QString StalledDescription = QStringLiteral("Audio output stalled: the sound server does not answer");

struct VoiceInfo
{
    QString name;
    QByteArray identifier;
};

QString statusMessage(espeak_ng_STATUS status)
{
    char message[512] = {};
    espeak_ng_GetStatusCodeMessage(status, message, sizeof message);
    return QString::fromLocal8Bit(message);
}

// espeak-ng keeps one voice, one rate and one synth callback for the whole
// process. Everything that touches them goes through here, under one lock.
// Nothing else in the process may call espeak-ng: the voice last applied is
// remembered so that loading its file again can be skipped.
class Engine
{
public:
    static Engine &instance()
    {
        static Engine engine;
        return engine;
    }

    bool running() const { return m_running; }
    const QString &failure() const { return m_failure; }
    int sampleRate() const { return m_sampleRate; }

    std::vector<VoiceInfo> voices()
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        std::vector<VoiceInfo> result;
        // The list is rebuilt (and the previous one freed) at every call.
        const espeak_VOICE **list = espeak_ListVoices(nullptr);
        for (int i = 0; list && list[i]; ++i)
            result.push_back({QString::fromUtf8(list[i]->name), QByteArray(list[i]->identifier)});
        return result;
    }

    // An empty voice identifier stands for espeak-ng's default voice.
    bool synthesise(const QByteArray &voiceIdentifier, int wordsPerMinute, const QString &text, QByteArray *samples,
                    QString *failure)
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        const QByteArray voice = voiceIdentifier.isEmpty() ? m_defaultVoice : voiceIdentifier;
        if (voice != m_appliedVoice) {
            m_appliedVoice.clear();
            const espeak_ng_STATUS status = espeak_ng_SetVoiceByName(voice.constData());
            if (status != ENS_OK) {
                *failure = QStringLiteral("voice %1 could not be loaded: %2")
                               .arg(QString::fromUtf8(voice), statusMessage(status));
                return false;
            }
            m_appliedVoice = voice;
        }
        espeak_ng_STATUS status = espeak_ng_SetParameter(espeakRATE, wordsPerMinute, 0);
        if (status != ENS_OK) {
            *failure = QStringLiteral("rate could not be set: ") + statusMessage(status);
            return false;
        }

        const QByteArray utf8 = text.toUtf8();
        samples->clear();
        espeak_SetSynthCallback(&Engine::collect);
        status = espeak_ng_Synthesize(utf8.constData(), size_t(utf8.size()) + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8,
                                      nullptr, samples);
        if (status != ENS_OK) {
            *failure = statusMessage(status);
            return false;
        }
        return true;
    }

private:
    Engine()
    {
        espeak_ng_InitializePath(nullptr);
        espeak_ng_ERROR_CONTEXT context = nullptr;
        espeak_ng_STATUS status = espeak_ng_Initialize(&context);
        espeak_ng_ClearErrorContext(&context);
        // espeak-ng tries its playback device even when it only synthesises,
        // by opening (and closing) a stream on it: one stream too many for
        // the audio server. A device that does not exist is not opened.
        if (status == ENS_OK)
            status = espeak_ng_InitializeOutput(ENOUTPUT_MODE_SYNCHRONOUS, 0, "kalvex-synthesis-only");
        if (status == ENS_OK)
            status = espeak_ng_SetVoiceByName(ESPEAKNG_DEFAULT_VOICE);
        if (status != ENS_OK) {
            m_failure = statusMessage(status);
            return;
        }
        const espeak_VOICE *current = espeak_GetCurrentVoice();
        m_defaultVoice
            = current && current->identifier ? QByteArray(current->identifier) : QByteArray(ESPEAKNG_DEFAULT_VOICE);
        m_appliedVoice = m_defaultVoice;
        m_sampleRate = espeak_ng_GetSampleRate();
        m_running = m_sampleRate > 0;
        if (!m_running)
            m_failure = QStringLiteral("no sample rate");
    }

    // In synchronous mode espeak-ng calls this on the synthesising thread,
    // within espeak_ng_Synthesize, with the user data given there.
    static int collect(short *wav, int count, espeak_EVENT *events)
    {
        if (wav && count > 0 && events && events->user_data) {
            auto *samples = static_cast<QByteArray *>(events->user_data);
            samples->append(reinterpret_cast<const char *>(wav), qsizetype(count) * qsizetype(sizeof(short)));
        }
        return 0;
    }

    std::mutex m_mutex;
    bool m_running = false;
    QString m_failure;
    int m_sampleRate = 0;
    QByteArray m_defaultVoice;
    QByteArray m_appliedVoice;
};

} // namespace

// From its maximum speed on, espeak-ng speeds its normal speech up afterwards
// (with libsonic) instead of speaking faster, which comes out slower than
// just below the maximum; the fastest rate stays below it.
constexpr int FastestWordsPerMinute = espeakRATE_MAXIMUM - 1;

int espeakWordsPerMinute(int rate)
{
    const int r = std::clamp(rate, SlowestRate, FastestRate);
    if (r < 0)
        return espeakRATE_NORMAL + qRound(double(espeakRATE_NORMAL - espeakRATE_MINIMUM) * r / -SlowestRate);
    return espeakRATE_NORMAL + qRound(double(FastestWordsPerMinute - espeakRATE_NORMAL) * r / FastestRate);
}

namespace {

// What the audio thread tells a voice, delivered as queued signals on the
// voice's own thread; a voice that has gone receives nothing more.
class Reports : public QObject
{
    Q_OBJECT

signals:
    // The first samples of the text are with the sink.
    void playing(quint64 ticket, qint64 durationUs);
    // errorNumber 0: the text has played.
    void finished(quint64 ticket, int errorNumber, const QString &description);
};

// Qt's audio engine keeps its connection to the sound server on the thread
// that uses it first, and reconnects from there. This thread is that one: it
// lives as long as the process, is never made to wait for a voice, and is
// the only one that may wait for the sound server.
QThread *g_audioThread = nullptr;

// The thread stops with the application, so that it is not at work while the
// process takes Qt's audio engine down; one that still waits for a stalled
// sound server is left behind.
void stopAudioThread()
{
    g_audioThread->quit();
    g_audioThread->wait(QDeadlineTimer(2000));
}

QThread *audioThread()
{
    static QThread *const thread = [] {
        auto *t = new QThread;
        g_audioThread = t;
        qAddPostRoutine(stopAudioThread);
        t->setObjectName(QStringLiteral("kalvex-audio"));
        t->start();
        auto *first = new QObject;
        first->moveToThread(t);
        QMetaObject::invokeMethod(
            first,
            [first] {
                QMediaDevices::defaultAudioOutput();
                delete first;
            },
            Qt::QueuedConnection);
        return t;
    }();
    return thread;
}

qint64 durationUs(const QAudioFormat &format, qint64 bytes)
{
    const qint64 frames = bytes / qMax(1, format.bytesPerFrame());
    return frames * 1'000'000 / qMax(1, format.sampleRate());
}

} // namespace

// One audio sink and the text it plays; used on the audio thread only. The
// sink stays open from one text to the next. A text has played when all of
// it has been handed over, the server says the stream has played as much as
// has been handed over since the sink was opened (or has taken it all and
// runs dry), and at least the text's length has passed since it started.
class EspeakVoice::Track
{
public:
    using Done = std::function<void(int errorNumber, const QString &description)>;
    using Started = std::function<void(qint64 durationUs)>;

    explicit Track(const QAudioFormat &format)
        : m_format(format)
    {
        m_poll.setInterval(PollIntervalMs);
        QObject::connect(&m_poll, &QTimer::timeout, [this] { check(); });
    }

    ~Track() { close(); }

    bool isOpen() const { return m_sink != nullptr; }
    // The sink has failed (the server went away, or dropped the stream); one
    // that only stands still is kept: opening a new one then could wait for
    // ever inside Qt, should the server drop the request meanwhile.
    bool hasFailed() const
    {
        if (!m_sink)
            return false;
        const QAudio::Error error = m_sink->error();
        return error == QAudio::OpenError || error == QAudio::IOError || error == QAudio::FatalError
            || m_sink->state() == QAudio::StoppedState;
    }
    bool isPlaying() const { return bool(m_done); }
    const QByteArray &deviceId() const { return m_deviceId; }

    // 0, or the error number with its description in failure.
    int open(const DeviceLookup &lookup, QString *failure)
    {
        close();
        const QAudioDevice device = lookup ? lookup() : QAudioDevice();
        if (device.isNull()) {
            *failure = QStringLiteral("No audio output device");
            return VoiceError::NoOutputDevice;
        }
        if (!device.isFormatSupported(m_format)) {
            *failure = QStringLiteral("Audio output device %1 does not play 16-bit mono at %2 Hz")
                           .arg(device.description())
                           .arg(m_format.sampleRate());
            return VoiceError::UnsupportedFormat;
        }
        auto sink = std::make_unique<QAudioSink>(device, m_format);
        sink->setBufferSize(m_format.bytesForDuration(SinkBufferUs));
        QIODevice *output = sink->start();
        if (!output || sink->error() != QAudio::NoError) {
            *failure = QStringLiteral("Audio output could not be opened (error %1)").arg(int(sink->error()));
            sink->stop();
            return VoiceError::OutputOpenFailed;
        }
        m_sink = sink.release();
        m_output = output;
        m_deviceId = device.id();
        m_handedTotal = 0;
        return 0;
    }

    void close()
    {
        m_poll.stop();
        m_done = nullptr;
        m_started = nullptr;
        if (m_sink) {
            m_sink->stop();
            delete m_sink;
        }
        m_sink = nullptr;
        m_output = nullptr;
        m_deviceId.clear();
    }

    // Reports once through done, unless cancelled first.
    void play(QByteArray samples, Started started, Done done)
    {
        // The server holds a stream back until it has a buffer's worth.
        const qsizetype frame = m_format.bytesPerFrame();
        const qsizetype buffer = m_sink->bufferSize() - m_sink->bufferSize() % frame;
        if (samples.size() < buffer)
            samples.append(QByteArray(buffer - samples.size(), '\0'));
        m_samples = std::move(samples);
        m_written = 0;
        m_textEnd = m_handedTotal + m_samples.size();
        m_durationUs = durationUs(m_format, m_samples.size());
        m_started = std::move(started);
        m_done = std::move(done);
        m_clock.start();
        m_leastFree = m_sink->bytesFree();
        // The first samples go at the first look at the sink, not at once:
        // news of a server that has gone away comes as events, and Qt's
        // writing into a stream whose server has just gone keeps a lock that
        // stops the whole audio engine for good.
        m_poll.start();
    }

    // The text in hand is not reported; what the sink has of it plays out.
    void cancel()
    {
        m_poll.stop();
        m_done = nullptr;
        m_started = nullptr;
        m_samples.clear();
    }

private:
    void feed()
    {
        // Nothing more is heaped on a sink that stands still: what it holds
        // is played first once the server goes on.
        if (m_standing || hasFailed())
            return;
        while (m_written < m_samples.size()) {
            const qint64 n = m_output->write(m_samples.constData() + m_written, m_samples.size() - m_written);
            if (n <= 0)
                break;
            if (m_written == 0) {
                m_clock.start();
                if (m_started)
                    m_started(m_durationUs);
            }
            m_written += n;
            m_handedTotal += n;
        }
    }

    void check()
    {
        if (!m_done)
            return;
        if (hasFailed()) {
            finish(VoiceError::PlaybackFailed,
                   QStringLiteral("Audio output failed while playing (error %1)").arg(int(m_sink->error())));
            return;
        }
        // A sink that has stood still for a whole text is given a while, not
        // a text's length, to show that the server takes audio again.
        const qint64 free = m_sink->bytesFree();
        if (m_standing && (free > m_leastFree || m_sink->state() == QAudio::IdleState))
            m_standing = false;
        m_leastFree = qMin(m_leastFree, free);
        feed();
        const qint64 elapsedUs = m_clock.nsecsElapsed() / 1000;
        const bool handed = m_written == m_samples.size();
        // Qt's count of what has played runs on its own clock, also while the
        // server stands still; only the server asking for more (or telling
        // that it has run dry) shows that it has taken what it was given.
        const bool counted = m_sink->processedUSecs() + durationUs(m_format, 2 * m_format.bytesPerFrame())
            >= durationUs(m_format, m_textEnd);
        const bool taken = m_sink->state() == QAudio::IdleState || m_sink->bytesFree() >= m_sink->bufferSize();
        const bool played = counted && taken;
        if (handed && played && elapsedUs >= m_durationUs) {
            m_standing = false;
            finish(0, QString());
        } else if (elapsedUs > (m_standing ? StandingGraceUs : m_durationUs + StallMarginUs)) {
            m_standing = true;
            finish(VoiceError::PlaybackFailed, QStringLiteral("Audio output did not finish playing"));
        }
    }

    void finish(int errorNumber, const QString &description)
    {
        m_poll.stop();
        m_started = nullptr;
        m_samples.clear();
        // The handler may close or delete this track.
        const Done done = std::move(m_done);
        m_done = nullptr;
        done(errorNumber, description);
    }

    QAudioFormat m_format;
    QAudioSink *m_sink = nullptr;
    QIODevice *m_output = nullptr;
    QByteArray m_deviceId;
    qint64 m_handedTotal = 0; // bytes handed to the sink since it was opened
    QByteArray m_samples;
    qint64 m_written = 0;
    qint64 m_textEnd = 0; // m_handedTotal when the text has been handed over
    qint64 m_durationUs = 0;
    qint64 m_leastFree = 0;  // bytesFree() at its lowest since the text was handed over
    bool m_standing = false; // the last text stood still in the sink
    QElapsedTimer m_clock;
    QTimer m_poll;
    Started m_started;
    Done m_done;
};

// A voice's side on the audio thread: its queued texts, one at a time,
// through a lasting track; each speakSync text through a track of its own.
class EspeakVoice::Output : public Reports
{
public:
    explicit Output(const QAudioFormat &format)
        : m_format(format)
    {
        m_clock.start();
    }

    // The sink is opened before the first text: a sink with rewinds takes a
    // new stream only after what it has already mixed ahead (up to 2 s), and
    // keeps the short latency of a stream it has.
    void prepare(const DeviceLookup &lookup)
    {
        if (!m_lasting)
            m_lasting = std::make_unique<Track>(m_format);
        QString failure;
        if (!m_lasting->isOpen())
            m_lasting->open(lookup, &failure);
    }

    // Called on any thread.
    void abandon(quint64 ticket)
    {
        {
            const QMutexLocker lock(&m_abandonedMutex);
            m_abandoned.insert(ticket);
        }
        QMetaObject::invokeMethod(
            this, [this] { dropAbandoned(); }, Qt::QueuedConnection);
    }

    void play(const Job &job)
    {
        QByteArray samples;
        if (synthesise(job, &samples)) {
            if (!m_lasting)
                m_lasting = std::make_unique<Track>(m_format);
            // The default device may have changed since the sink was opened,
            // or the sink failed while it had nothing to play.
            if (m_lasting->isOpen()
                && (m_lasting->hasFailed() || (job.deviceLookup && job.deviceLookup().id() != m_lasting->deviceId())))
                m_lasting->close();
            openThenPlay(job, samples);
        }
    }

    void playOnce(const Job &job)
    {
        QByteArray samples;
        if (!synthesise(job, &samples))
            return;
        m_once.push_back({job.ticket, std::make_unique<Track>(m_format)});
        Track *track = m_once.back().track.get();
        QString failure;
        if (const int error = track->open(job.deviceLookup, &failure)) {
            retire(job.ticket);
            emit finished(job.ticket, error, failure);
            return;
        }
        track->play(samples, startedReport(job), [this, ticket = job.ticket](int error, const QString &description) {
            retire(ticket);
            emit finished(ticket, error, description);
        });
    }

private:
    struct Once
    {
        quint64 ticket;
        std::unique_ptr<Track> track;
    };

    bool isAbandoned(quint64 ticket)
    {
        const QMutexLocker lock(&m_abandonedMutex);
        return m_abandoned.contains(ticket);
    }

    bool synthesise(const Job &job, QByteArray *samples)
    {
        if (isAbandoned(job.ticket)) {
            emit finished(job.ticket, VoiceError::PlaybackFailed, StalledDescription);
            return false;
        }
        QString failure;
        if (!Engine::instance().synthesise(job.voiceIdentifier, job.wordsPerMinute, job.text, samples, &failure)) {
            emit finished(job.ticket, VoiceError::SynthesisFailed,
                          QStringLiteral("Text could not be synthesised: ") + failure);
            return false;
        }
        return true;
    }

    Track::Started startedReport(const Job &job)
    {
        return [this, ticket = job.ticket, stream = job.streamNumber, hook = job.audioHandedHook](qint64 us) {
            if (hook)
                hook(stream);
            emit playing(ticket, us);
        };
    }

    void openThenPlay(const Job &job, const QByteArray &samples)
    {
        if (isAbandoned(job.ticket)) {
            emit finished(job.ticket, VoiceError::PlaybackFailed, StalledDescription);
            return;
        }
        if (!m_lasting->isOpen()) {
            QString failure;
            const int error = m_lasting->open(job.deviceLookup, &failure);
            if (error == VoiceError::OutputOpenFailed && m_clock.elapsed() < m_reopenUntilMs) {
                QTimer::singleShot(ReopenIntervalMs, this, [this, job, samples] { openThenPlay(job, samples); });
                return;
            }
            if (error) {
                emit finished(job.ticket, error, failure);
                return;
            }
        }
        m_lastingTicket = job.ticket;
        m_lasting->play(samples, startedReport(job),
                        [this, ticket = job.ticket](int error, const QString &description) {
                            m_lastingTicket = 0;
                            m_reopenUntilMs = error ? m_clock.elapsed() + ReopenWindowMs : 0;
                            emit finished(ticket, error, description);
                            if (m_lasting->hasFailed())
                                m_lasting->close();
                        });
    }

    void dropAbandoned()
    {
        if (m_lastingTicket && isAbandoned(m_lastingTicket)) {
            m_lasting->cancel();
            emit finished(std::exchange(m_lastingTicket, 0), VoiceError::PlaybackFailed, StalledDescription);
        }
        for (const Once &once : m_once) {
            if (once.track->isPlaying() && isAbandoned(once.ticket))
                once.track->cancel();
        }
    }

    // Deleted later: the track may be reporting from within its own timer.
    void retire(quint64 ticket)
    {
        QMetaObject::invokeMethod(
            this, [this, ticket] { m_once.remove_if([ticket](const Once &once) { return once.ticket == ticket; }); },
            Qt::QueuedConnection);
    }

    QAudioFormat m_format;
    std::unique_ptr<Track> m_lasting;
    quint64 m_lastingTicket = 0;
    std::list<Once> m_once;
    QElapsedTimer m_clock;
    qint64 m_reopenUntilMs = 0;
    QMutex m_abandonedMutex;
    QSet<quint64> m_abandoned;
};

struct EspeakVoice::SyncWait
{
    quint64 ticket = 0;
    qint64 deadlineMs = 0;
    QEventLoop loop;
    bool answered = false;
    int errorNumber = 0;
    QString description;
};

void EspeakVoice::startEngine()
{
    // The engine is a function-level static: open() on the GUI thread waits
    // until its construction on this thread has finished.
    std::thread([] { Engine::instance(); }).detach();
}

std::unique_ptr<EspeakVoice> EspeakVoice::open()
{
    const Engine &engine = Engine::instance();
    if (!engine.running()) {
        Err::Raise(VoiceError::EngineUnavailable,
                   QStringLiteral("Speech engine could not be started: ") + engine.failure());
        return nullptr;
    }
    return std::unique_ptr<EspeakVoice>(new EspeakVoice);
}

EspeakVoice::EspeakVoice()
    : m_deviceLookup([] { return QMediaDevices::defaultAudioOutput(); })
    , m_output(new Output(audioFormat()))
    , m_watchdog(new QTimer(this))
{
    m_output->moveToThread(audioThread());
    connect(
        m_output, &Reports::playing, this, [this](quint64 ticket, qint64 us) { playing(ticket, us); },
        Qt::QueuedConnection);
    connect(
        m_output, &Reports::finished, this,
        [this](quint64 ticket, int errorNumber, const QString &description) {
            finished(ticket, errorNumber, description);
        },
        Qt::QueuedConnection);
    m_watchdog->setInterval(WatchIntervalMs);
    connect(m_watchdog, &QTimer::timeout, this, &EspeakVoice::watch);
    m_clock.start();
    Output *output = m_output;
    QMetaObject::invokeMethod(
        output, [output, lookup = m_deviceLookup] { output->prepare(lookup); }, Qt::QueuedConnection);
}

EspeakVoice::~EspeakVoice()
{
    // A speakSync() still waiting gives up.
    for (SyncWait *wait : m_syncWaits) {
        m_output->abandon(wait->ticket);
        wait->loop.quit();
    }
    // Whatever the output still plays of this voice runs into nothing; it is
    // deleted on its own thread, which may be waiting for the sound server.
    if (m_current.ticket)
        m_output->abandon(m_current.ticket);
    m_output->deleteLater();
}

QStringList EspeakVoice::voiceNames()
{
    QStringList names;
    for (const VoiceInfo &voice : Engine::instance().voices())
        names.append(voice.name);
    return names;
}

bool EspeakVoice::selectVoice(int position)
{
    const std::vector<VoiceInfo> voices = Engine::instance().voices();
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

bool EspeakVoice::synthesise(const QString &text, QByteArray *samples)
{
    QString failure;
    if (!Engine::instance().synthesise(m_voiceIdentifier, espeakWordsPerMinute(m_rate), text, samples, &failure)) {
        Err::Raise(VoiceError::SynthesisFailed, QStringLiteral("Text could not be synthesised: ") + failure);
        return false;
    }
    return true;
}

QAudioFormat EspeakVoice::audioFormat() const
{
    QAudioFormat format;
    format.setSampleRate(Engine::instance().sampleRate());
    format.setChannelCount(1);
    format.setSampleFormat(QAudioFormat::Int16);
    return format;
}

void EspeakVoice::setDeviceLookup(DeviceLookup lookup)
{
    m_deviceLookup = std::move(lookup);
}

void EspeakVoice::setAudioHandedHook(AudioHandedHook hook)
{
    m_audioHandedHook = std::move(hook);
}

int EspeakVoice::queuedTexts() const
{
    return int(m_queue.size()) + (m_current.ticket && !m_current.abandoned ? 1 : 0);
}

EspeakVoice::Job EspeakVoice::makeJob(const QString &text)
{
    Job job;
    job.text = text;
    job.voiceIdentifier = m_voiceIdentifier;
    job.wordsPerMinute = espeakWordsPerMinute(m_rate);
    job.deviceLookup = m_deviceLookup;
    job.audioHandedHook = m_audioHandedHook;
    return job;
}

bool EspeakVoice::speakAsync(const QString &text)
{
    if (m_unreported.number) {
        Err::Raise(m_unreported.number, m_unreported.description);
        m_unreported = Failure();
        m_outageReported = true;
        return false;
    }
    Job job = makeJob(text);
    job.streamNumber = ++m_lastStream;
    m_queue.push_back(std::move(job));
    // Never from within this call: a handler of endStream() may be queueing.
    schedulePump();
    return true;
}

void EspeakVoice::schedulePump()
{
    if (m_pumpScheduled)
        return;
    m_pumpScheduled = true;
    QMetaObject::invokeMethod(this, &EspeakVoice::pump, Qt::QueuedConnection);
}

void EspeakVoice::pump()
{
    m_pumpScheduled = false;
    const QPointer<EspeakVoice> alive(this);
    while (alive && !m_queue.empty()) {
        if (m_current.ticket && !m_stalled)
            return;
        if (m_current.ticket) {
            // The output still hangs on an earlier text: the text at the front
            // waits a moment for it to answer, and nothing is heaped up behind it.
            const qint64 now = m_clock.elapsed();
            if (!m_frontWaiting) {
                m_frontWaiting = true;
                m_frontSinceMs = now;
            }
            if (now - m_frontSinceMs < StalledGraceMs) {
                m_watchdog->start();
                return;
            }
        }
        m_frontWaiting = false;
        Job job = std::move(m_queue.front());
        m_queue.pop_front();
        if (!m_current.ticket) {
            handOver(std::move(job));
            return;
        }
        complete(job.streamNumber, VoiceError::PlaybackFailed, StalledDescription);
    }
}

void EspeakVoice::handOver(Job job)
{
    job.ticket = ++m_lastTicket;
    const qint64 now = m_clock.elapsed();
    m_current = Handed {job.ticket, job.streamNumber, now, now + StartLimitMs, false};
    Output *output = m_output;
    QMetaObject::invokeMethod(
        output, [output, job] { output->play(job); }, Qt::QueuedConnection);
    m_watchdog->start();
}

void EspeakVoice::playing(quint64 ticket, qint64 durationUs)
{
    const qint64 deadline = m_clock.elapsed() + (durationUs + StallMarginUs) / 1000 + WatchSlackMs;
    if (ticket == m_current.ticket && !m_current.abandoned)
        m_current.deadlineMs = deadline;
    for (SyncWait *wait : m_syncWaits) {
        if (wait->ticket == ticket)
            wait->deadlineMs = deadline;
    }
}

void EspeakVoice::finished(quint64 ticket, int errorNumber, const QString &description)
{
    for (SyncWait *wait : m_syncWaits) {
        if (wait->ticket == ticket) {
            wait->answered = true;
            wait->errorNumber = errorNumber;
            wait->description = description;
            wait->loop.quit();
            return;
        }
    }
    if (!ticket || ticket != m_current.ticket)
        return;
    const Handed done = m_current;
    m_current = Handed();
    if (done.abandoned) {
        // The output answers again.
        m_stalled = false;
    } else if (!complete(done.streamNumber, errorNumber, description)) {
        return;
    }
    pump();
}

void EspeakVoice::watch()
{
    const qint64 now = m_clock.elapsed();
    for (SyncWait *wait : m_syncWaits) {
        if (now > wait->deadlineMs)
            wait->loop.quit();
    }
    if (m_current.ticket && !m_current.abandoned && now > m_current.deadlineMs) {
        m_current.abandoned = true;
        m_stalled = true;
        m_output->abandon(m_current.ticket);
        if (!complete(m_current.streamNumber, VoiceError::PlaybackFailed, StalledDescription))
            return;
    }
    const QPointer<EspeakVoice> alive(this);
    if (m_stalled && !m_queue.empty())
        pump();
    if (alive && (!m_current.ticket || m_current.abandoned) && m_syncWaits.empty() && !m_frontWaiting)
        m_watchdog->stop();
}

bool EspeakVoice::complete(int streamNumber, int errorNumber, const QString &description)
{
    const QPointer<EspeakVoice> alive(this);
    if (errorNumber) {
        noteFailure(errorNumber, description);
        emit playbackFailed(streamNumber, errorNumber, description);
        if (!alive)
            return false;
    } else {
        m_outageReported = false;
    }
    emit endStream(streamNumber);
    return bool(alive);
}

void EspeakVoice::noteFailure(int errorNumber, const QString &description)
{
    if (!m_outageReported && !m_unreported.number)
        m_unreported = Failure {errorNumber, description};
}

bool EspeakVoice::speakSync(const QString &text)
{
    SyncWait wait;
    wait.ticket = ++m_lastTicket;
    wait.deadlineMs = m_clock.elapsed() + StartLimitMs;
    Job job = makeJob(text);
    job.ticket = wait.ticket;
    job.streamNumber = UnnumberedStream;
    Output *output = m_output;
    QMetaObject::invokeMethod(
        output, [output, job] { output->playOnce(job); }, Qt::QueuedConnection);

    const QPointer<EspeakVoice> alive(this);
    m_syncWaits.push_back(&wait);
    m_watchdog->start();
    wait.loop.exec(QEventLoop::ExcludeUserInputEvents);
    if (alive)
        m_syncWaits.erase(std::find(m_syncWaits.begin(), m_syncWaits.end(), &wait));

    if (!wait.answered) {
        if (alive)
            m_output->abandon(wait.ticket);
        Err::Raise(VoiceError::PlaybackFailed,
                   alive ? StalledDescription : QStringLiteral("Audio output did not finish playing"));
        return false;
    }
    if (wait.errorNumber) {
        Err::Raise(wait.errorNumber, wait.description);
        return false;
    }
    return true;
}

#include "espeakVoice.moc"
