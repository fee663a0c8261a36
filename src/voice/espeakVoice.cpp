#include "espeakVoice.h"

#include "../shell/runTimeError.h"

#include <espeak-ng/espeak_ng.h>
#include <espeak-ng/speak_lib.h>

#include <QAudioSink>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QMediaDevices>
#include <QPointer>
#include <QTimer>

#include <algorithm>
#include <mutex>
#include <thread>
#include <vector>

namespace {

// speakSync texts are not numbered; the audio-handed hook sees them as 0.
constexpr int UnnumberedStream = 0;

// Kept short so that what the server reports as played stays close to what
// has been heard; the whole text is handed over at once regardless.
constexpr qint64 SinkBufferUs = 100'000;
constexpr int PollIntervalMs = 10;
// A text not played out this long after its own duration has stalled.
constexpr qint64 StallMarginUs = 5'000'000;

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

// Plays one text through a sink of its own, then reports once whether it was
// played. The whole text is handed to the sink when it starts; the text has
// played when all of it has been handed over, the server says it has played
// that much, and at least that much time has passed since.
//
// A player has no parent: it is deleted with deleteLater(), or directly by
// the voice that owns it, never both. Deleting a QAudioSink may process
// events, deferred deletes among them.
class EspeakVoice::Player : public QObject
{
public:
    using Finished = std::function<void(bool played, int errorNumber, const QString &description)>;

    Player(const QAudioDevice &device, const QAudioFormat &format, const QByteArray &samples)
        : m_sink(new QAudioSink(device, format))
        , m_samples(samples)
    {
        m_sink->setBufferSize(format.bytesForDuration(SinkBufferUs));
        m_poll.setInterval(PollIntervalMs);
        connect(&m_poll, &QTimer::timeout, this, &Player::check);
        // Queued: the sink may report from the audio server's thread, or from
        // within its own calls, where it must not be stopped.
        connect(m_sink, &QAudioSink::stateChanged, this, &Player::check, Qt::QueuedConnection);
    }

    ~Player() override
    {
        m_finished = true;
        m_onFinished = nullptr;
        m_poll.stop();
        disconnect(m_sink, nullptr, this, nullptr);
        m_sink->stop();
        delete m_sink;
    }

    void setFinished(Finished finished) { m_onFinished = std::move(finished); }
    void setAudioHanded(std::function<void()> handed) { m_onAudioHanded = std::move(handed); }

    bool start(QString *failure)
    {
        m_output = m_sink->start();
        if (!m_output || m_sink->error() != QAudio::NoError) {
            *failure = QStringLiteral("Audio output could not be opened (error %1)").arg(int(m_sink->error()));
            m_finished = true;
            m_output = nullptr;
            m_sink->stop();
            return false;
        }
        // The server holds a stream back until it has a buffer's worth.
        const qsizetype frame = m_sink->format().bytesPerFrame();
        const qsizetype buffer = m_sink->bufferSize() - m_sink->bufferSize() % frame;
        if (m_samples.size() < buffer)
            m_samples.append(QByteArray(buffer - m_samples.size(), '\0'));
        m_durationUs = m_sink->format().durationForBytes(qint32(m_samples.size()));
        m_clock.start();
        feed();
        m_poll.start();
        return true;
    }

private:
    void feed()
    {
        while (m_written < m_samples.size()) {
            const qint64 n = m_output->write(m_samples.constData() + m_written, m_samples.size() - m_written);
            if (n <= 0)
                break;
            if (m_written == 0 && m_onAudioHanded)
                m_onAudioHanded();
            m_written += n;
        }
    }

    void check()
    {
        if (m_finished)
            return;
        const QAudio::Error error = m_sink->error();
        if (error == QAudio::OpenError || error == QAudio::IOError || error == QAudio::FatalError
            || m_sink->state() == QAudio::StoppedState) {
            finish(false, QStringLiteral("Audio output failed while playing (error %1)").arg(int(error)));
            return;
        }
        feed();
        const qint64 elapsedUs = m_clock.nsecsElapsed() / 1000;
        if (m_written == m_samples.size() && elapsedUs >= m_durationUs && m_sink->processedUSecs() >= m_durationUs)
            finish(true, QString());
        else if (elapsedUs > m_durationUs + StallMarginUs)
            finish(false, QStringLiteral("Audio output did not finish playing"));
    }

    void finish(bool played, const QString &description)
    {
        m_finished = true;
        m_poll.stop();
        m_sink->stop();
        // The handler may delete this player.
        const Finished finished = m_onFinished;
        if (finished)
            finished(played, played ? 0 : int(VoiceError::PlaybackFailed), description);
    }

    QAudioSink *m_sink;
    QIODevice *m_output = nullptr;
    QByteArray m_samples;
    qint64 m_written = 0;
    qint64 m_durationUs = 0;
    QElapsedTimer m_clock;
    QTimer m_poll;
    bool m_finished = false;
    Finished m_onFinished;
    std::function<void()> m_onAudioHanded;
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
{ }

EspeakVoice::~EspeakVoice()
{
    // A speakSync() still waiting gives up; it disposes of its own player.
    for (QEventLoop *loop : m_syncLoops)
        loop->quit();
    delete m_current;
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

int EspeakVoice::findOutput(QAudioDevice *device, QString *failure)
{
    *device = m_deviceLookup ? m_deviceLookup() : QAudioDevice();
    if (device->isNull()) {
        *failure = QStringLiteral("No audio output device");
        return VoiceError::NoOutputDevice;
    }
    const QAudioFormat format = audioFormat();
    if (!device->isFormatSupported(format)) {
        *failure = QStringLiteral("Audio output device %1 does not play 16-bit mono at %2 Hz")
                       .arg(device->description())
                       .arg(format.sampleRate());
        return VoiceError::UnsupportedFormat;
    }
    return 0;
}

EspeakVoice::Player *EspeakVoice::startPlayer(const QAudioDevice &device, const QByteArray &samples, int streamNumber,
                                              QString *failure)
{
    auto *player = new Player(device, audioFormat(), samples);
    if (m_audioHandedHook) {
        const AudioHandedHook hook = m_audioHandedHook;
        player->setAudioHanded([hook, streamNumber] { hook(streamNumber); });
    }
    if (!player->start(failure)) {
        player->deleteLater();
        return nullptr;
    }
    return player;
}

bool EspeakVoice::prepare(const QString &text, QAudioDevice *device, QByteArray *samples)
{
    QString failure;
    if (const int error = findOutput(device, &failure)) {
        Err::Raise(error, failure);
        return false;
    }
    return synthesise(text, samples);
}

void EspeakVoice::makeCurrent(Player *player, int streamNumber)
{
    m_current = player;
    m_currentStream = streamNumber;
    m_current->setFinished([this](bool played, int errorNumber, const QString &description) {
        currentFinished(played, errorNumber, description);
    });
}

bool EspeakVoice::speakAsync(const QString &text)
{
    QAudioDevice device;
    QByteArray samples;
    if (!prepare(text, &device, &samples))
        return false;

    // Texts queued while an endStream() is being emitted still wait their turn.
    if (m_current || !m_queue.empty()) {
        m_queue.push_back({++m_lastStream, samples});
        return true;
    }
    QString failure;
    Player *player = startPlayer(device, samples, m_lastStream + 1, &failure);
    if (!player) {
        Err::Raise(VoiceError::OutputOpenFailed, failure);
        return false;
    }
    makeCurrent(player, ++m_lastStream);
    return true;
}

void EspeakVoice::currentFinished(bool played, int errorNumber, const QString &description)
{
    const int stream = m_currentStream;
    m_current->deleteLater();
    m_current = nullptr;
    m_currentStream = 0;

    const QPointer<EspeakVoice> alive(this);
    if (!played)
        emit playbackFailed(stream, errorNumber, description);
    if (!alive)
        return;
    emit endStream(stream);
    if (alive)
        startQueued();
}

void EspeakVoice::startQueued()
{
    const QPointer<EspeakVoice> alive(this);
    while (alive && !m_current && !m_queue.empty()) {
        const Queued next = std::move(m_queue.front());
        m_queue.pop_front();

        QString failure;
        QAudioDevice device;
        Player *player = nullptr;
        int errorNumber = findOutput(&device, &failure);
        if (!errorNumber) {
            player = startPlayer(device, next.samples, next.streamNumber, &failure);
            errorNumber = VoiceError::OutputOpenFailed;
        }
        if (player) {
            makeCurrent(player, next.streamNumber);
            return;
        }
        emit playbackFailed(next.streamNumber, errorNumber, failure);
        if (alive)
            emit endStream(next.streamNumber);
    }
}

bool EspeakVoice::speakSync(const QString &text)
{
    QAudioDevice device;
    QByteArray samples;
    if (!prepare(text, &device, &samples))
        return false;

    QString failure;
    Player *player = startPlayer(device, samples, UnnumberedStream, &failure);
    if (!player) {
        Err::Raise(VoiceError::OutputOpenFailed, failure);
        return false;
    }

    QEventLoop loop;
    bool played = false;
    int errorNumber = 0;
    player->setFinished([&](bool ok, int number, const QString &description) {
        played = ok;
        errorNumber = number;
        failure = description;
        loop.quit();
    });
    const QPointer<EspeakVoice> alive(this);
    m_syncLoops.push_back(&loop);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    player->setFinished(nullptr);
    player->deleteLater();
    if (alive)
        m_syncLoops.erase(std::find(m_syncLoops.begin(), m_syncLoops.end(), &loop));

    if (!played) {
        Err::Raise(errorNumber ? errorNumber : int(VoiceError::PlaybackFailed),
                   failure.isEmpty() ? QStringLiteral("Audio output did not finish playing") : failure);
        return false;
    }
    return true;
}
