// SPDX-License-Identifier: GPL-3.0-or-later
// The speech layer against a sound server that this test starts itself and
// then stalls, kills and restarts. KALVEX_TEST_SINK chooses its null sink:
// "default" (PulseAudio's default settings, with rewinds) or "norewinds".
// KALVEX_SOAK set runs the long stall and outages instead (scripts/soak):
// they take the same paths as the short ones, for minutes.
#include "failureWatchdog.h"
#include "linkedEspeakVoice.h"
#include "shell/errors/runTimeError.h"
#include "voice/espeakModuleVoice_p.h"
#include "voice/pulseOutput.h"
#include "voice/secondSaying.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QSocketNotifier>
#include <QTemporaryDir>
#include <QtTest>

#include <malloc.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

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

// The bound of every wait for what the voice owes: it only matters when the
// voice fails to deliver.
constexpr int ReportMs = 60000;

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

// Stands at the server's address while the server is away, and shuts each
// connection made to it at once: each is the voice looking for the server.
class EmptyAddress
{
public:
    ~EmptyAddress() { close(); }
    bool listen(const QString &path)
    {
        const QByteArray name = path.toLocal8Bit();
        sockaddr_un where {};
        where.sun_family = AF_UNIX;
        if (size_t(name.size()) >= sizeof where.sun_path)
            return false;
        qstrcpy(where.sun_path, name.constData());
        ::unlink(name.constData());
        m_path = name;
        m_fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (m_fd < 0 || ::bind(m_fd, reinterpret_cast<const sockaddr *>(&where), sizeof where) != 0
            || ::listen(m_fd, 16) != 0)
            return false;
        m_notifier = std::make_unique<QSocketNotifier>(m_fd, QSocketNotifier::Read);
        QObject::connect(m_notifier.get(), &QSocketNotifier::activated, [this] {
            const int connection = ::accept4(m_fd, nullptr, nullptr, SOCK_CLOEXEC);
            if (connection >= 0) {
                ++m_looks;
                ::close(connection);
            }
        });
        return true;
    }
    int looks() const { return m_looks; }
    // The address is free for the server again.
    void close()
    {
        m_notifier.reset();
        if (m_fd >= 0) {
            ::close(std::exchange(m_fd, -1));
            ::unlink(m_path.constData());
        }
    }

private:
    int m_fd = -1;
    QByteArray m_path;
    std::unique_ptr<QSocketNotifier> m_notifier;
    int m_looks = 0;
};

// A voice with what it reports counted: the texts ended and failed, and the
// last text whose audio was handed to the server.
struct WatchedVoice
{
    explicit WatchedVoice(std::unique_ptr<LinkedEspeakVoice> opened)
        : voice(std::move(opened))
        , ended(voice.get(), &ProgramVoice::endStream)
        , failed(voice.get(), &ProgramVoice::speakFailed)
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

    QString address() const { return m_dir.filePath(QStringLiteral("pulse/native")); }

    // The connections waiting at the server's address for it to take them,
    // and how many it lets wait (from ss): a stopped server takes none.
    std::optional<std::pair<int, int>> waitingConnections() const
    {
        QProcess ss;
        ss.start(QStringLiteral("ss"), {QStringLiteral("-xlnH")});
        if (!ss.waitForFinished(10000) || ss.exitCode() != 0)
            return std::nullopt;
        for (const QString &line : QString::fromLocal8Bit(ss.readAllStandardOutput()).split(QLatin1Char('\n'))) {
            const QStringList columns = line.simplified().split(QLatin1Char(' '));
            if (columns.size() > 4 && columns.at(4) == address())
                return std::make_pair(columns.at(2).toInt(), columns.at(3).toInt());
        }
        return std::nullopt;
    }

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
        qputenv("PULSE_SERVER", "unix:" + address().toLocal8Bit());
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

    // Calls are made until one is taken and played, each once the output
    // can be reached; every call refused meanwhile reports its error.
    bool speaksAgain(LinkedEspeakVoice &voice, const QSignalSpy &ended, const QSignalSpy &failed)
    {
        const std::shared_ptr<PulseOutput> output = PulseOutput::shared();
        const QDeadlineTimer deadline(ReportMs);
        while (!deadline.hasExpired()) {
            Err::Clear();
            const int before = int(ended.count());
            const int failedBefore = int(failed.count());
            if (voice.speakAsync(Phrase)) {
                if (!QTest::qWaitFor([&] { return ended.count() > before || failed.count() > failedBefore; },
                                     int(deadline.remainingTime())))
                    return false;
                if (ended.count() > before)
                    return true;
            } else if (Err::Number() == 0) {
                qWarning("a refused call reported no error");
                return false;
            }
            if (!QTest::qWaitFor([&] { return output->reachable(); }, int(deadline.remainingTime())))
                return false;
            QCoreApplication::processEvents();
        }
        return false;
    }

    void stalledServerNeverHoldsTheCaller_data()
    {
        QTest::addColumn<bool>("untilFull");
        QTest::addColumn<int>("stallMs");
        // libpulse gives up on a request after 30 s: the soak's stall outlasts it.
        if (soaking()) {
            QTest::newRow("well beyond the client's time limit") << true << 35000;
            return;
        }
        QTest::newRow("a short stall") << false << 0;
        // The voice gives up on the stopped server and looks for it again
        // until the server's queue of connections is full.
        QTest::newRow("until the voice finds no room at the server") << true << 0;
    }
    void stalledServerNeverHoldsTheCaller()
    {
        QFETCH(bool, untilFull);
        QFETCH(int, stallMs);
        std::unique_ptr<LinkedEspeakVoice> voice = openVoice();
        QVERIFY(voice);
        QSignalSpy ended(voice.get(), &ProgramVoice::endStream);
        QSignalSpy failed(voice.get(), &ProgramVoice::speakFailed);
        // The stream is open and has played when the server stops.
        QVERIFY(voice->speakAsync(Phrase));
        QTRY_COMPARE_WITH_TIMEOUT(ended.count(), 1, ReportMs);
        QCOMPARE(failed.count(), 0);

        // Everything up to the SIGCONT happens while the server is stopped:
        // a call or an event that waited for it would hold the test until
        // the watchdog let the server go on.
        signalServer(SIGSTOP);
        const auto resume = qScopeGuard([this] { ::kill(pid_t(m_pid), SIGCONT); });
        // Lets the server go on should a call wait for it.
        FailureWatchdog watchdog([pid = m_pid] { ::kill(pid_t(pid), SIGCONT); });
        QVERIFY(voice->speakAsync(QStringLiteral("Bee, 12")));
        QVERIFY(voice->speakAsync(QStringLiteral("Bee, 1 ,2")));
        QVERIFY2(!watchdog.fired(), "speakAsync waited for the stalled server");

        // Both are reported as not played while the server still stands.
        QTRY_COMPARE_WITH_TIMEOUT(failed.count(), 2, ReportMs);
        QCOMPARE(streamNumbers(failed), (QList<int> {2, 3}));
        QCOMPARE(failed.first().at(1).toInt(), int(VoiceError::PlaybackFailed));
        QCOMPARE(ended.count(), 1);

        // Every later call meets the stall and reports it.
        for (int n = 0; n < 3; ++n) {
            Err::Clear();
            QVERIFY(!voice->speakAsync(QStringLiteral("Eye, 25")));
            QCOMPARE(Err::Number(), int(VoiceError::PlaybackFailed));
        }

        if (untilFull) {
            const auto full = [this] {
                const std::optional<std::pair<int, int>> waiting = waitingConnections();
                return waiting && waiting->first > waiting->second;
            };
            QTRY_VERIFY_WITH_TIMEOUT(full(), ReportMs);
            // A call made now meets the stall too.
            Err::Clear();
            QVERIFY(!voice->speakAsync(QStringLiteral("Eye, 25")));
            QVERIFY(Err::Number() != 0);
        }
        if (stallMs > 0)
            QTest::qWait(stallMs);
        QVERIFY2(watchdog.finish(), "a call or an event waited for the stalled server");
        signalServer(SIGCONT);

        // Once the server answers again, a call plays.
        QVERIFY(speaksAgain(*voice, ended, failed));
    }

    void callsSpeakOnceTheServerIsBack_data()
    {
        // How many times the voice looks for the server while it is away.
        QTest::addColumn<int>("looks");
        if (soaking()) {
            QTest::newRow("80 times") << 80;
            QTest::newRow("480 times") << 480;
            return;
        }
        QTest::newRow("twice") << 2;
        QTest::newRow("20 times") << 20;
    }
    void callsSpeakOnceTheServerIsBack()
    {
        QFETCH(int, looks);
        const std::unique_ptr<WatchedVoice> watched = watchVoice();
        QVERIFY(watched);
        const auto &[voice, ended, failed, playing] = *watched;

        QVERIFY(voice->speakAsync(QStringLiteral("This sentence is cut short when the server goes away")));
        QVERIFY(voice->speakAsync(QStringLiteral("Queued, 1")));
        QTRY_COMPARE_WITH_TIMEOUT(playing.load(), 1, ReportMs);
        // The server is playing it.
        QTRY_VERIFY_WITH_TIMEOUT(!sinkOfTheStream().endsWith(QLatin1String("streams")), ReportMs);
        signalServer(SIGKILL);
        QTRY_VERIFY_WITH_TIMEOUT(::kill(pid_t(m_pid), 0) != 0, ReportMs);

        // The text that was playing and the one behind it are reported.
        QTRY_COMPARE_WITH_TIMEOUT(failed.count(), 2, ReportMs);
        QCOMPARE(streamNumbers(failed), (QList<int> {1, 2}));
        QCOMPARE(failed.first().at(1).toInt(), int(VoiceError::PlaybackFailed));
        QCOMPARE(ended.count(), 0);

        // While it is away, every call reports that there is no server: one
        // after each time the voice has looked for it.
        EmptyAddress away;
        QVERIFY(away.listen(address()));
        for (int look = 1; look <= looks; ++look) {
            QTRY_VERIFY_WITH_TIMEOUT(away.looks() >= look, ReportMs);
            Err::Clear();
            QVERIFY(!voice->speakAsync(Phrase));
            QCOMPARE(Err::Number(), int(VoiceError::NoOutputDevice));
        }
        away.close();
        QVERIFY(startServer());

        // Once the voice has found the server again, calls speak.
        QVERIFY(speaksAgain(*voice, ended, failed));
        QCOMPARE(ended.count(), 1);
        const qsizetype failedBefore = failed.count();
        QVERIFY(voice->speakAsync(SecondSaying::of(Phrase)));
        QTRY_COMPARE_WITH_TIMEOUT(ended.count(), 2, ReportMs);
        QCOMPARE(failed.count(), failedBefore);
    }

    void serverStartedAfterTheVoiceIsFound()
    {
        signalServer(SIGTERM);
        QTRY_VERIFY_WITH_TIMEOUT(::kill(pid_t(m_pid), 0) != 0, ReportMs);
        // The process-wide connection goes with the last voice; this one
        // starts afresh, with no server there.
        std::unique_ptr<LinkedEspeakVoice> voice = openVoice();
        QVERIFY(voice);
        QSignalSpy ended(voice.get(), &ProgramVoice::endStream);
        QSignalSpy failed(voice.get(), &ProgramVoice::speakFailed);
        QVERIFY(voice->speakAsync(Phrase));
        QTRY_COMPARE_WITH_TIMEOUT(failed.count(), 1, ReportMs);
        QCOMPARE(failed.first().at(1).toInt(), int(VoiceError::NoOutputDevice));
        // Still none after the voice has looked for one again a few times.
        EmptyAddress away;
        QVERIFY(away.listen(address()));
        QTRY_VERIFY_WITH_TIMEOUT(away.looks() >= 4, ReportMs);
        Err::Clear();
        QVERIFY(!voice->speakAsync(Phrase));
        QCOMPARE(Err::Number(), int(VoiceError::NoOutputDevice));
        away.close();

        QVERIFY(startServer());
        QVERIFY(speaksAgain(*voice, ended, failed));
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
        QSignalSpy ended(voice.get(), &ProgramVoice::endStream);
        QSignalSpy failed(voice.get(), &ProgramVoice::speakFailed);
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
        QTRY_COMPARE_WITH_TIMEOUT(playing.load(), 1, ReportMs);
        QCOMPARE(sinkOfTheStream(), originalSink);

        QCOMPARE(pactl({QStringLiteral("set-default-sink"), QStringLiteral("kalvex_second")}), QString());
        QTRY_COMPARE_WITH_TIMEOUT(sinkOfTheStream(), secondSink, ReportMs);
        QTRY_COMPARE_WITH_TIMEOUT(ended.count(), 1, ReportMs);

        QVERIFY(voice->speakAsync(Phrase));
        QTRY_COMPARE_WITH_TIMEOUT(ended.count(), 2, ReportMs);
        QCOMPARE(sinkOfTheStream(), secondSink);
        QCOMPARE(failed.count(), 0);
    }
};

QTEST_GUILESS_MAIN(TestSpeechServer)
#include "tst_speechserver.moc"
