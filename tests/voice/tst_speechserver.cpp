// The speech layer against a sound server that this test starts itself and
// then stalls, kills and restarts. KALVEX_TEST_SINK chooses its null sink:
// "default" (PulseAudio's default settings, with rewinds) or "norewinds".
#include "shell/errors/runTimeError.h"
#include "voice/espeakVoice.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <malloc.h>
#include <signal.h>

namespace {

const QString Phrase = QStringLiteral("Oh, 62");

QList<int> streamNumbers(const QSignalSpy &spy)
{
    QList<int> numbers;
    for (const QList<QVariant> &arguments : spy)
        numbers.append(arguments.at(0).toInt());
    return numbers;
}

QList<int> oneTo(int last)
{
    QList<int> numbers;
    for (int n = 1; n <= last; ++n)
        numbers.append(n);
    return numbers;
}

// Counts the ticks of a fast timer and the longest wait between two.
class Heartbeat : public QObject
{
public:
    Heartbeat()
    {
        m_timer.setInterval(20);
        connect(&m_timer, &QTimer::timeout, this, [this] {
            m_longestMs = qMax(m_longestMs, m_clock.restart());
            ++m_ticks;
        });
        m_clock.start();
        m_timer.start();
    }
    qint64 longestMs() const { return qMax(m_longestMs, m_clock.elapsed()); }
    int ticks() const { return m_ticks; }

private:
    QTimer m_timer;
    QElapsedTimer m_clock;
    qint64 m_longestMs = 0;
    int m_ticks = 0;
};

} // namespace

class TestSpeechServer : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    QByteArray m_kind;
    qint64 m_pid = 0;

    bool startServer()
    {
        QProcess script;
        script.start(
            QStringLiteral(KALVEX_START_NULL_SINK),
            {QStringLiteral("--private"), m_dir.filePath(QStringLiteral("pulse")), QString::fromLatin1(m_kind)});
        if (!script.waitForFinished(20000) || script.exitCode() != 0) {
            qWarning("%s", script.readAllStandardError().constData());
            return false;
        }
        QFile pid(m_dir.filePath(QStringLiteral("pulse/pid")));
        if (!pid.open(QIODevice::ReadOnly))
            return false;
        m_pid = pid.readAll().trimmed().toLongLong();
        return m_pid > 0;
    }

    void signalServer(int signal) { QCOMPARE(::kill(pid_t(m_pid), signal), 0); }

    std::unique_ptr<EspeakVoice> openVoice()
    {
        std::unique_ptr<EspeakVoice> voice = EspeakVoice::open();
        if (!voice)
            qWarning("espeak-ng could not be started: %s", qPrintable(Err::Description()));
        return voice;
    }

private slots:
    void initTestCase()
    {
        m_kind = qgetenv("KALVEX_TEST_SINK");
        if (m_kind.isEmpty())
            m_kind = "default";
        if (QStandardPaths::findExecutable(QStringLiteral("pulseaudio")).isEmpty()) {
            const char *why = "pulseaudio is not installed (scripts/install-deps test)";
            if (qgetenv("CI") == "true")
                QFAIL(why);
            QSKIP(why);
        }
        QVERIFY(m_dir.isValid());
        // Before anything of Qt Multimedia has looked for a server.
        qputenv("PULSE_SERVER", "unix:" + m_dir.filePath(QStringLiteral("pulse/native")).toLocal8Bit());
        QVERIFY(startServer());
    }

    void cleanupTestCase()
    {
        if (m_pid > 0) {
            ::kill(pid_t(m_pid), SIGCONT);
            ::kill(pid_t(m_pid), SIGTERM);
            QTRY_VERIFY(::kill(pid_t(m_pid), 0) != 0);
        }
    }

    void init() { Err::Clear(); }

    void stalledServerNeverHoldsTheCaller_data()
    {
        QTest::addColumn<int>("stallMs");
        QTest::newRow("a short stall") << 0;
        // libpulse gives up on a request after 30 s.
        QTest::newRow("beyond the client's time limit") << 35000;
    }
    void stalledServerNeverHoldsTheCaller()
    {
        QFETCH(int, stallMs);
        std::unique_ptr<EspeakVoice> voice = openVoice();
        QVERIFY(voice);
        QSignalSpy ended(voice.get(), &SpeechVoice::endStream);
        QSignalSpy failed(voice.get(), &EspeakVoice::playbackFailed);
        // The output is open and has played when the server stops.
        QVERIFY(voice->speakAsync(Phrase));
        QTRY_COMPARE_WITH_TIMEOUT(ended.count(), 1, 15000);
        QCOMPARE(failed.count(), 0);

        Heartbeat heartbeat;
        signalServer(SIGSTOP);
        QElapsedTimer call;
        call.start();
        QVERIFY(voice->speakAsync(QStringLiteral("Bee, 12")));
        QVERIFY(voice->speakAsync(QStringLiteral("Bee, 1 ,2")));
        QVERIFY2(call.elapsed() < 500, "speakAsync waited for the stalled server");

        // Both end, as failed, while the server still stands.
        QTRY_COMPARE_WITH_TIMEOUT(ended.count(), 3, 20000);
        QCOMPARE(streamNumbers(ended), (QList<int> {1, 2, 3}));
        QCOMPARE(streamNumbers(failed), (QList<int> {2, 3}));
        QCOMPARE(failed.first().at(1).toInt(), int(VoiceError::PlaybackFailed));

        // The next call meets the stall and reports it, once.
        QVERIFY(!voice->speakAsync(QStringLiteral("Eye, 25")));
        QCOMPARE(Err::Number(), int(VoiceError::PlaybackFailed));
        Err::Clear();
        call.restart();
        QVERIFY(voice->speakAsync(QStringLiteral("En, 38")));
        QVERIFY(call.elapsed() < 500);
        QTRY_COMPARE_WITH_TIMEOUT(ended.count(), 4, 20000);
        QCOMPARE(failed.count(), 3);

        QTest::qWait(stallMs);
        QVERIFY2(heartbeat.longestMs() < 1000,
                 qPrintable(QStringLiteral("the event loop stood still for %1 ms").arg(heartbeat.longestMs())));
        signalServer(SIGCONT);

        // Once the server answers again, the next text plays.
        QVERIFY(voice->speakAsync(QStringLiteral("Gee, 51")));
        QTRY_COMPARE_WITH_TIMEOUT(ended.count(), 5, 30000);
        QCOMPARE(ended.last().at(0).toInt(), 5);
        QCOMPARE(failed.count(), 3);
        QVERIFY(heartbeat.longestMs() < 1000);
    }

    void textsPlayAgainOnceTheServerIsBack()
    {
        std::unique_ptr<EspeakVoice> voice = openVoice();
        QVERIFY(voice);
        QSignalSpy ended(voice.get(), &SpeechVoice::endStream);
        QSignalSpy failed(voice.get(), &EspeakVoice::playbackFailed);
        std::atomic<int> playing {0};
        voice->setAudioHandedHook([&playing](int stream) { playing = stream; });

        QVERIFY(voice->speakAsync(QStringLiteral("This sentence is cut short when the server goes away")));
        QVERIFY(voice->speakAsync(QStringLiteral("Queued, 1")));
        QVERIFY(voice->speakAsync(QStringLiteral("Queued, 2")));
        QTRY_COMPARE_WITH_TIMEOUT(playing.load(), 1, 15000);
        QTest::qWait(300);
        signalServer(SIGKILL);
        QTRY_VERIFY_WITH_TIMEOUT(::kill(pid_t(m_pid), 0) != 0, 5000);
        QVERIFY(startServer());

        // The text that was playing is reported; those queued behind it
        // play once the output is back.
        QTRY_COMPARE_WITH_TIMEOUT(ended.count(), 3, 30000);
        QCOMPARE(streamNumbers(ended), (QList<int> {1, 2, 3}));
        QCOMPARE(streamNumbers(failed), (QList<int> {1}));
        QCOMPARE(failed.first().at(1).toInt(), int(VoiceError::PlaybackFailed));

        // The loss is reported once, by the next call.
        QVERIFY(!voice->speakAsync(Phrase));
        QCOMPARE(Err::Number(), int(VoiceError::PlaybackFailed));
        Err::Clear();
        QVERIFY(voice->speakAsync(Phrase));
        QTRY_COMPARE_WITH_TIMEOUT(ended.count(), 4, 15000);
        QCOMPARE(ended.last().at(0).toInt(), 4);
        QCOMPARE(failed.count(), 1);
        QVERIFY(voice->speakAsync(Phrase));
        QCOMPARE(Err::Number(), 0);
        QTRY_COMPARE_WITH_TIMEOUT(ended.count(), 5, 15000);
        QCOMPARE(failed.count(), 1);
    }

    void aBurstOfTextsHoldsNoAudioAndEndsInOrder()
    {
        constexpr int Texts = 200;
        std::unique_ptr<EspeakVoice> voice = openVoice();
        QVERIFY(voice);
        QVERIFY(voice->setRate(FastestRate));
        QSignalSpy ended(voice.get(), &SpeechVoice::endStream);
        QSignalSpy failed(voice.get(), &EspeakVoice::playbackFailed);
        QByteArray samples;
        QVERIFY(voice->synthesise(QStringLiteral("Bee, 4"), &samples));
        const qsizetype audioBytes = samples.size();
        samples.clear();

        const size_t before = mallinfo2().uordblks;
        for (int i = 0; i < Texts; ++i)
            QVERIFY(voice->speakAsync(i % 2 ? QStringLiteral("And After") : QStringLiteral("Bee, 4")));
        const size_t after = mallinfo2().uordblks;
        const qint64 grown = qint64(after) - qint64(before);
        // A text waiting in the queue is its words, not its audio.
        QVERIFY2(grown < Texts * audioBytes / 10,
                 qPrintable(QStringLiteral("%1 bytes held by %2 queued texts of %3 bytes of audio each")
                                .arg(grown)
                                .arg(Texts)
                                .arg(audioBytes)));
        QCOMPARE(voice->queuedTexts(), Texts);

        QTRY_COMPARE_WITH_TIMEOUT(ended.count(), Texts, 240000);
        QCOMPARE(streamNumbers(ended), oneTo(Texts));
        QCOMPARE(failed.count(), 0);
        QCOMPARE(voice->queuedTexts(), 0);
    }
};

QTEST_GUILESS_MAIN(TestSpeechServer)
#include "tst_speechserver.moc"
