// SPDX-License-Identifier: GPL-3.0-or-later
// The speech layer against a sound server that this test starts itself and
// then stalls, kills and restarts. KALVEX_TEST_SINK chooses its null sink:
// "default" (PulseAudio's default settings, with rewinds) or "norewinds".
// KALVEX_SOAK set runs the long stall and outages instead (scripts/soak):
// they take the same paths as the short ones, for minutes.
#include "linkedEspeakVoice.h"
#include "shell/errors/runTimeError.h"
#include "voice/espeakVoice_p.h"
#include "voice/secondSaying.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <malloc.h>
#include <signal.h>

#include <optional>

namespace {

const QString Phrase = QStringLiteral("Oh, 62");

QList<int> streamNumbers(const QSignalSpy &spy)
{
    QList<int> numbers;
    for (const QList<QVariant> &arguments : spy)
        numbers.append(arguments.at(0).toInt());
    return numbers;
}

// A call that waited for the server would wait at least for the connection
// (ConnectWaitUs); one that does not is far quicker, even on a busy machine.
constexpr qint64 AtOnceMs = VoiceTiming::ConnectWaitUs / 1000;
// Reports that the voice owes come within its own guards; a busy machine
// may take a while longer, never this long.
constexpr int ReportMs = 20000;

bool soaking()
{
    return qEnvironmentVariableIsSet("KALVEX_SOAK");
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

// A voice with what it reports counted: the texts ended and failed, and the
// last text whose audio was handed to the server.
struct WatchedVoice
{
    explicit WatchedVoice(std::unique_ptr<LinkedEspeakVoice> opened)
        : voice(std::move(opened))
        , ended(voice.get(), &SpeechVoice::endStream)
        , failed(voice.get(), &SpeechVoice::speakFailed)
    {
        voice->setAudioHandedHook([this](int stream) { playing = stream; });
    }

    std::unique_ptr<LinkedEspeakVoice> voice;
    QSignalSpy ended;
    QSignalSpy failed;
    std::atomic<int> playing {0};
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

    // pactl against the test's own server (PULSE_SERVER names it): what it
    // printed, or nothing when it failed.
    static std::optional<QString> pactl(const QStringList &arguments)
    {
        QProcess tool;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
        tool.setProcessEnvironment(env);
        tool.start(QStringLiteral("pactl"), arguments);
        if (!tool.waitForFinished(10000) || tool.exitStatus() != QProcess::NormalExit || tool.exitCode() != 0) {
            qWarning("pactl %s failed: %s", qPrintable(arguments.join(QLatin1Char(' '))),
                     tool.readAllStandardError().constData());
            return std::nullopt;
        }
        return QString::fromUtf8(tool.readAllStandardOutput());
    }

    // The rows of a "pactl list short" table, each split into its columns.
    static QList<QStringList> shortList(const QString &what)
    {
        QList<QStringList> rows;
        const QString table = pactl({QStringLiteral("list"), QStringLiteral("short"), what}).value_or(QString());
        for (const QString &line : table.split(QLatin1Char('\n'), Qt::SkipEmptyParts))
            rows.append(line.split(QLatin1Char('\t')));
        return rows;
    }

    // The index of the sink named `name`, or nothing.
    static QString sinkIndex(const QString &name)
    {
        for (const QStringList &row : shortList(QStringLiteral("sinks"))) {
            if (row.size() > 1 && row.at(1) == name)
                return row.at(0);
        }
        return QString();
    }

    // The sink the one stream playing on the server is on.
    static QString sinkOfTheStream()
    {
        const QList<QStringList> inputs = shortList(QStringLiteral("sink-inputs"));
        return inputs.size() == 1 && inputs.first().size() > 1 ? inputs.first().at(1)
                                                               : QStringLiteral("%1 streams").arg(inputs.size());
    }

    std::unique_ptr<LinkedEspeakVoice> openVoice()
    {
        std::unique_ptr<LinkedEspeakVoice> voice = LinkedEspeakVoice::open();
        if (!voice)
            qWarning("espeak-ng could not be started: %s", qPrintable(Err::Description()));
        return voice;
    }

    std::unique_ptr<WatchedVoice> watchVoice()
    {
        std::unique_ptr<LinkedEspeakVoice> voice = openVoice();
        return voice ? std::make_unique<WatchedVoice>(std::move(voice)) : nullptr;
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

    // Calls are made every 200 ms until one is taken and played, or the
    // time runs out; every call refused meanwhile reports its error at once.
    bool speaksWithin(LinkedEspeakVoice &voice, const QSignalSpy &ended, const QSignalSpy &failed, int limitMs)
    {
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < limitMs) {
            Err::Clear();
            const int before = int(ended.count());
            const int failedBefore = int(failed.count());
            QElapsedTimer call;
            call.start();
            if (voice.speakAsync(Phrase)) {
                QElapsedTimer played;
                played.start();
                while (ended.count() == before && failed.count() == failedBefore && played.elapsed() < ReportMs)
                    QTest::qWait(20);
                if (ended.count() > before)
                    return true;
            } else if (call.elapsed() >= AtOnceMs || Err::Number() == 0) {
                qWarning("a refused call took %lld ms, error %d", call.elapsed(), Err::Number());
                return false;
            }
            QTest::qWait(200);
        }
        return false;
    }

    void stalledServerNeverHoldsTheCaller_data()
    {
        QTest::addColumn<int>("stallMs");
        // libpulse gives up on a request after 30 s: the stall outlasts it.
        if (soaking()) {
            QTest::newRow("well beyond the client's time limit") << 35000;
            return;
        }
        QTest::newRow("a short stall") << 0;
        QTest::newRow("just beyond the client's time limit") << 31000;
    }
    void stalledServerNeverHoldsTheCaller()
    {
        QFETCH(int, stallMs);
        std::unique_ptr<LinkedEspeakVoice> voice = openVoice();
        QVERIFY(voice);
        QSignalSpy ended(voice.get(), &SpeechVoice::endStream);
        QSignalSpy failed(voice.get(), &SpeechVoice::speakFailed);
        // The stream is open and has played when the server stops.
        QVERIFY(voice->speakAsync(Phrase));
        QTRY_COMPARE_WITH_TIMEOUT(ended.count(), 1, 15000);
        QCOMPARE(failed.count(), 0);

        Heartbeat heartbeat;
        signalServer(SIGSTOP);
        QElapsedTimer call;
        call.start();
        QVERIFY(voice->speakAsync(QStringLiteral("Bee, 12")));
        QVERIFY(voice->speakAsync(QStringLiteral("Bee, 1 ,2")));
        QVERIFY2(call.elapsed() < AtOnceMs, "speakAsync waited for the stalled server");

        // Both are reported as not played, soon, while the server still stands.
        QTRY_COMPARE_WITH_TIMEOUT(failed.count(), 2, ReportMs);
        QCOMPARE(streamNumbers(failed), (QList<int> {2, 3}));
        QCOMPARE(failed.first().at(1).toInt(), int(VoiceError::PlaybackFailed));
        QCOMPARE(ended.count(), 1);

        // Every later call meets the stall and reports it at once.
        for (int n = 0; n < 3; ++n) {
            Err::Clear();
            call.restart();
            QVERIFY(!voice->speakAsync(QStringLiteral("Eye, 25")));
            QCOMPARE(Err::Number(), int(VoiceError::PlaybackFailed));
            QVERIFY(call.elapsed() < AtOnceMs);
        }

        QTest::qWait(stallMs);
        QVERIFY2(heartbeat.longestMs() < AtOnceMs,
                 qPrintable(QStringLiteral("the event loop stood still for %1 ms").arg(heartbeat.longestMs())));
        signalServer(SIGCONT);

        // Once the server answers again, a call plays.
        QVERIFY(speaksWithin(*voice, ended, failed, 60000));
        QVERIFY(heartbeat.longestMs() < AtOnceMs);
    }

    void callsSpeakOnceTheServerIsBack_data()
    {
        QTest::addColumn<int>("outageMs");
        if (soaking()) {
            QTest::newRow("20 s") << 20000;
            QTest::newRow("2 min") << 120000;
            return;
        }
        QTest::newRow("1 s") << 1000;
        QTest::newRow("5 s") << 5000;
    }
    void callsSpeakOnceTheServerIsBack()
    {
        QFETCH(int, outageMs);
        const std::unique_ptr<WatchedVoice> watched = watchVoice();
        QVERIFY(watched);
        const auto &[voice, ended, failed, playing] = *watched;

        QVERIFY(voice->speakAsync(QStringLiteral("This sentence is cut short when the server goes away")));
        QVERIFY(voice->speakAsync(QStringLiteral("Queued, 1")));
        QTRY_COMPARE_WITH_TIMEOUT(playing.load(), 1, 15000);
        QTest::qWait(300);
        signalServer(SIGKILL);
        QTRY_VERIFY_WITH_TIMEOUT(::kill(pid_t(m_pid), 0) != 0, 5000);

        // The text that was playing and the one behind it are reported.
        QTRY_COMPARE_WITH_TIMEOUT(failed.count(), 2, ReportMs);
        QCOMPARE(streamNumbers(failed), (QList<int> {1, 2}));
        QCOMPARE(failed.first().at(1).toInt(), int(VoiceError::PlaybackFailed));
        QCOMPARE(ended.count(), 0);

        // While it is away, every call reports at once that there is no server.
        QElapsedTimer outage;
        outage.start();
        while (outage.elapsed() < outageMs) {
            Err::Clear();
            QElapsedTimer call;
            call.start();
            QVERIFY(!voice->speakAsync(Phrase));
            QCOMPARE(Err::Number(), int(VoiceError::NoOutputDevice));
            QVERIFY(call.elapsed() < AtOnceMs);
            QTest::qWait(qMin<qint64>(2000, qMax<qint64>(1, outageMs - outage.elapsed())));
        }
        QVERIFY(startServer());

        // Once the voice has found the server again, calls speak.
        QVERIFY(speaksWithin(*voice, ended, failed, 60000));
        QCOMPARE(ended.count(), 1);
        const qsizetype failedBefore = failed.count();
        QVERIFY(voice->speakAsync(SecondSaying::of(Phrase)));
        QTRY_COMPARE_WITH_TIMEOUT(ended.count(), 2, ReportMs);
        QCOMPARE(failed.count(), failedBefore);
    }

    void serverStartedAfterTheVoiceIsFound()
    {
        signalServer(SIGTERM);
        QTRY_VERIFY_WITH_TIMEOUT(::kill(pid_t(m_pid), 0) != 0, 5000);
        // The process-wide connection goes with the last voice; this one
        // starts afresh, with no server there.
        std::unique_ptr<LinkedEspeakVoice> voice = openVoice();
        QVERIFY(voice);
        QSignalSpy ended(voice.get(), &SpeechVoice::endStream);
        QSignalSpy failed(voice.get(), &SpeechVoice::speakFailed);
        QVERIFY(voice->speakAsync(Phrase));
        QTRY_COMPARE_WITH_TIMEOUT(failed.count(), 1, ReportMs);
        QCOMPARE(failed.first().at(1).toInt(), int(VoiceError::NoOutputDevice));
        // Still none after the voice has looked for one again a few times.
        QTest::qWait(int(4 * VoiceTiming::RetryUs / 1000));
        QVERIFY(!voice->speakAsync(Phrase));
        QCOMPARE(Err::Number(), int(VoiceError::NoOutputDevice));

        QVERIFY(startServer());
        QVERIFY(speaksWithin(*voice, ended, failed, 60000));
        QCOMPARE(ended.count(), 1);
    }

    void aBurstOfTextsHoldsNoAudioAndEndsInOrder()
    {
        // The long burst is a soak; the ordinary run's is long enough that
        // holding each text's audio would show many times over.
        const int Texts = soaking() ? 200 : 40;
        std::unique_ptr<LinkedEspeakVoice> voice = openVoice();
        QVERIFY(voice);
        QVERIFY(voice->setRate(FastestRate));
        QSignalSpy ended(voice.get(), &SpeechVoice::endStream);
        QSignalSpy failed(voice.get(), &SpeechVoice::speakFailed);
        QByteArray samples;
        QVERIFY(voice->synthesise(QStringLiteral("Bee, 4"), &samples));
        const qsizetype audioBytes = samples.size();
        samples.clear();

        const size_t before = mallinfo2().uordblks;
        for (int i = 0; i < Texts; ++i)
            QVERIFY(voice->speakAsync(i % 2 ? QStringLiteral("And After") : QStringLiteral("Bee, 4")));
        const size_t after = mallinfo2().uordblks;
        const qint64 grown = qint64(after) - qint64(before);
        // A text waiting in the queue is its words, not its audio. The few
        // being synthesised and played meanwhile hold theirs: on a busy
        // machine the worker can be well into the first of them.
        QVERIFY2(grown < (Texts / 10 + 4) * audioBytes,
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

    // The desktop's sound settings choose where sound goes: when the caller
    // makes another output the default, speech moves there, even in the
    // middle of a saying, and stays there.
    void theStreamFollowsTheDefaultSink()
    {
        const QString original = pactl({QStringLiteral("get-default-sink")}).value_or(QString()).trimmed();
        const std::optional<QString> module = pactl({QStringLiteral("load-module"), QStringLiteral("module-null-sink"),
                                                     QStringLiteral("sink_name=kalvex_second")});
        QVERIFY(module);
        const auto restore = qScopeGuard([&] {
            pactl({QStringLiteral("set-default-sink"), original});
            pactl({QStringLiteral("unload-module"), module->trimmed()});
        });
        const QString originalSink = sinkIndex(original);
        const QString secondSink = sinkIndex(QStringLiteral("kalvex_second"));
        QVERIFY(!originalSink.isEmpty() && !secondSink.isEmpty());

        const std::unique_ptr<WatchedVoice> watched = watchVoice();
        QVERIFY(watched);
        const auto &[voice, ended, failed, playing] = *watched;
        QVERIFY(voice->speakAsync(QStringLiteral("This sentence moves to the other output as it is spoken")));
        QTRY_COMPARE_WITH_TIMEOUT(playing.load(), 1, 15000);
        QCOMPARE(sinkOfTheStream(), originalSink);

        QCOMPARE(pactl({QStringLiteral("set-default-sink"), QStringLiteral("kalvex_second")}), QString());
        QTRY_COMPARE_WITH_TIMEOUT(sinkOfTheStream(), secondSink, ReportMs);
        QTRY_COMPARE_WITH_TIMEOUT(ended.count(), 1, 15000);

        QVERIFY(voice->speakAsync(Phrase));
        QTRY_COMPARE_WITH_TIMEOUT(ended.count(), 2, 10000);
        QCOMPARE(sinkOfTheStream(), secondSink);
        QCOMPARE(failed.count(), 0);
    }
};

QTEST_GUILESS_MAIN(TestSpeechServer)
#include "tst_speechserver.moc"
