// SPDX-License-Identifier: GPL-3.0-or-later
#include "linkedEspeakVoice.h"
#include "shell/errors/runTimeError.h"
#include "testHooks.h"
#include "voice/espeakModuleVoice_p.h"
#include "voice/programVoice.h"
#include "voice/voiceModuleClient.h"

#include <QCoreApplication>
#include <QDir>
#include <QMutex>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <climits>
#include <cstdio>
#include <memory>

// Playback needs a sound server, which CTest starts for this test alone
// (scripts/start-null-sink --run). Without one the playback tests are
// skipped, except on CI.
#define REQUIRE_AUDIO_OUTPUT()                                                                                         \
    do {                                                                                                               \
        if (!serverReachable()) {                                                                                      \
            const char *why = "No audio output device: no PulseAudio server could be reached "                         \
                              "(start one with scripts/start-null-sink)";                                              \
            if (qgetenv("CI") == "true")                                                                               \
                QFAIL(why);                                                                                            \
            QSKIP(why);                                                                                                \
        }                                                                                                              \
    } while (false)

namespace {

// Only a server started for the test is looked for.
bool serverReachable()
{
    if (qEnvironmentVariableIsEmpty("PULSE_SERVER"))
        return false;
    QProcess pactl;
    pactl.start(QStringLiteral("pactl"), {QStringLiteral("info")});
    return pactl.waitForFinished(5000) && pactl.exitStatus() == QProcess::NormalExit && pactl.exitCode() == 0;
}

const char *const ProbeVariable = "KALVEX_VOICE_PROBE";
const QString Phrase = QStringLiteral("Oh, 62");

// Run as a child process of this test, where the process-wide engine and the
// audio server connection can be set up under a different environment.
int runProbe(const QByteArray &probe)
{
    std::unique_ptr<ProgramVoice> voice = LinkedEspeakVoice::open();
    int error = Err::Number();
    QString description = Err::Description();
    int reports = 0;
    if (voice && probe == "speak") {
        // Three calls, each once the one before is reported: by speakFailed()
        // for a text that was taken or by the call itself for one that was
        // refused.
        QSignalSpy failed(voice.get(), &ProgramVoice::speakFailed);
        for (int call = 0; call < 3; ++call) {
            Err::Clear();
            const int before = int(failed.count());
            if (voice->speakAsync(Phrase)) {
                if (!failed.wait(60000) || failed.count() == before)
                    break;
                error = failed.last().at(1).toInt();
                description = failed.last().at(2).toString();
            } else {
                error = Err::Number();
                description = Err::Description();
            }
            ++reports;
        }
    }
    std::printf("created=%d error=%d reports=%d\ndescription=%s\n", voice ? 1 : 0, error, reports,
                description.toUtf8().constData());
    std::fflush(stdout);
    return 0;
}

struct ProbeResult
{
    bool created = false;
    int error = -1;
    int reports = 0;
    QString description;
};

ProbeResult probe(const QByteArray &what, const QProcessEnvironment &environment)
{
    QProcess child;
    QProcessEnvironment env = environment;
    env.insert(QString::fromLatin1(ProbeVariable), QString::fromLatin1(what));
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(), {});
    ProbeResult result;
    if (!child.waitForFinished(120000))
        return result;
    const QString out = QString::fromLatin1(child.readAllStandardOutput());
    const QRegularExpressionMatch match
        = QRegularExpression(QStringLiteral("created=(\\d) error=(-?\\d+) reports=(\\d+)")).match(out);
    if (match.hasMatch()) {
        result.created = match.captured(1) == QLatin1String("1");
        result.error = match.captured(2).toInt();
        result.reports = match.captured(3).toInt();
    }
    const QRegularExpressionMatch told
        = QRegularExpression(QStringLiteral("description=([^\n]*)")).match(QString::fromUtf8(out.toLatin1()));
    if (told.hasMatch())
        result.description = told.captured(1);
    return result;
}

std::unique_ptr<LinkedEspeakVoice> openVoice()
{
    std::unique_ptr<LinkedEspeakVoice> voice = LinkedEspeakVoice::open();
    if (!voice)
        qWarning("espeak-ng could not be started: %s", qPrintable(Err::Description()));
    return voice;
}

qsizetype sampleBytes(LinkedEspeakVoice &voice, const QString &text)
{
    QByteArray samples;
    if (!voice.synthesise(text, &samples))
        return -1;
    return samples.size();
}

// The same text in the same voice and rate comes out a few percent longer or
// shorter from run to run, and after some other voices has been used by up to
// a fifth; lengths compared here differ by half or more when they should.
bool sameLength(qsizetype actual, qsizetype expected)
{
    return qAbs(actual - expected) <= expected / 5;
}

bool clearlyDifferent(qsizetype a, qsizetype b)
{
    return qMax(a, b) * 2 >= qMin(a, b) * 3;
}

// What the audio thread tells of a voice's texts, in the order it happens:
// "+N" when text N's first samples go to the server, "-N" when the stream's
// played position has passed its last sample (0 for a speakSync text).
class AudioTimeline
{
public:
    // The voice's hooks keep what they record: the audio thread may still
    // run them after the timeline has gone.
    explicit AudioTimeline(LinkedEspeakVoice &voice)
        : m_record(std::make_shared<Record>())
    {
        voice.setAudioHandedHook([record = m_record](int stream) { record->add(QStringLiteral("+%1").arg(stream)); });
        voice.setAudioEndedHook(
            [record = m_record](int stream, qint64) { record->add(QStringLiteral("-%1").arg(stream)); });
    }
    QStringList events() const { return m_record->events(); }
    bool has(const QString &event) const { return events().contains(event); }
    // Empty when every text's audio went to the server only after the one
    // before had been heard to its end; else the first overlap.
    QString overlap() const
    {
        QString playing;
        for (const QString &event : events()) {
            if (event.startsWith(QLatin1Char('+'))) {
                if (!playing.isEmpty())
                    return QStringLiteral("text %1 began while text %2 was playing").arg(event.mid(1), playing);
                playing = event.mid(1);
            } else if (event.mid(1) == playing) {
                playing.clear();
            }
        }
        return QString();
    }

private:
    struct Record
    {
        void add(const QString &event)
        {
            QMutexLocker lock(&mutex);
            list.append(event);
        }
        QStringList events()
        {
            QMutexLocker lock(&mutex);
            return list;
        }
        QMutex mutex;
        QStringList list;
    };
    std::shared_ptr<Record> m_record;
};

// Quits the test's event loops, nested ones too, should the test still be
// waiting after FailAfterMs: only a wait that never ends, which it must not,
// lasts that long.
class LoopWatchdog
{
public:
    static constexpr int FailAfterMs = 60000;

    LoopWatchdog()
    {
        m_timer.setSingleShot(true);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            m_fired = true;
            QCoreApplication::exit(1);
        });
        m_timer.start(FailAfterMs);
    }
    bool fired() const { return m_fired; }

private:
    QTimer m_timer;
    bool m_fired = false;
};

QList<int> streamNumbers(const QSignalSpy &spy)
{
    QList<int> numbers;
    for (const QList<QVariant> &arguments : spy)
        numbers.append(arguments.at(0).toInt());
    return numbers;
}

class RecordingVoice : public ProgramVoice
{
public:
    QStringList voiceNames() override { return {QStringLiteral("Recorder")}; }
    bool selectVoice(int) override { return true; }
    bool setRate(int) override { return true; }
    bool speakAsync(const QString &) override { return true; }
    bool speakSync(const QString &) override { return true; }
};

} // namespace

class TestEspeakVoice : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void createUsesTheInstalledFactoryUntilReset();

    void rateMapsOntoEspeakSpeeds_data();
    void rateMapsOntoEspeakSpeeds();
    void rateMappingRisesWithEveryStep();
    void rateOutsideRangeIsRefused_data();
    void rateOutsideRangeIsRefused();
    void fasterRateGivesFewerSamples_data();
    void fasterRateGivesFewerSamples();

    void voiceNamesAreListedTheSameEveryTime();
    void voicePositionOutsideListIsRefused_data();
    void voicePositionOutsideListIsRefused();
    void voiceObjectsKeepTheirOwnVoiceAndRate();

    void unreachableAudioServerIsReportedAsNoDevice();
    void engineWithoutVoiceDataIsReported();

    void queuedTextsEndOnceEachInOrder_data();
    void queuedTextsEndOnceEachInOrder();
    void speakSyncReturnsAfterPlayingWithoutEndStream();
    void speakSyncLeavesAnotherVoicesQueueAlone();
    void voiceCanGoAwayWhileSpeaking_data();
    void voiceCanGoAwayWhileSpeaking();
};

void TestEspeakVoice::initTestCase()
{
    std::unique_ptr<LinkedEspeakVoice> voice = openVoice();
    QVERIFY(voice);
    // The very first synthesis after start-up comes out a little different.
    QVERIFY(sampleBytes(*voice, Phrase) > 0);
}

void TestEspeakVoice::init()
{
    Err::Clear();
}

void TestEspeakVoice::cleanup()
{
    TestHooks::resetVoiceFactory();
}

void TestEspeakVoice::createUsesTheInstalledFactoryUntilReset()
{
    int made = 0;
    TestHooks::setVoiceFactory([&made] {
        ++made;
        return std::make_unique<RecordingVoice>();
    });
    std::unique_ptr<ProgramVoice> recorded = ProgramVoice::create();
    QCOMPARE(made, 1);
    QVERIFY(dynamic_cast<RecordingVoice *>(recorded.get()));

    // Without one, the program's voice: made at once, it loads the voice
    // module only when first used. There is none beside this test, which
    // each use reports.
    TestHooks::resetVoiceFactory();
    std::unique_ptr<ProgramVoice> real = ProgramVoice::create();
    QCOMPARE(made, 1);
    QVERIFY(qobject_cast<VoiceModuleClient *>(real.get()));
    QCOMPARE(Err::Number(), 0);
    for (int call = 0; call < 2; ++call) {
        QVERIFY(!real->speakAsync(Phrase));
        QCOMPARE(Err::Number(), 429);
        QVERIFY(Err::Description().contains(QStringLiteral("libkalvex_voice.so")));
        Err::Clear();
    }
}

void TestEspeakVoice::rateMapsOntoEspeakSpeeds_data()
{
    QTest::addColumn<int>("rate");
    QTest::addColumn<int>("wordsPerMinute");

    QTest::newRow("slowest is espeak-ng's minimum") << -10 << 80;
    QTest::newRow("zero is espeak-ng's normal") << 0 << 175;
    QTest::newRow("fastest is just below espeak-ng's maximum") << 10 << 449;
}

void TestEspeakVoice::rateMapsOntoEspeakSpeeds()
{
    QFETCH(int, rate);
    QFETCH(int, wordsPerMinute);
    QCOMPARE(espeakWordsPerMinute(rate), wordsPerMinute);
}

void TestEspeakVoice::rateMappingRisesWithEveryStep()
{
    for (int rate = SlowestRate + 1; rate <= FastestRate; ++rate) {
        QVERIFY2(espeakWordsPerMinute(rate) > espeakWordsPerMinute(rate - 1),
                 qPrintable(QStringLiteral("rate %1 is not faster than %2").arg(rate).arg(rate - 1)));
    }
}

void TestEspeakVoice::rateOutsideRangeIsRefused_data()
{
    QTest::addColumn<int>("rate");

    QTest::newRow("just below slowest") << -11;
    QTest::newRow("just above fastest") << 11;
    QTest::newRow("lowest int") << INT_MIN;
    QTest::newRow("highest int") << INT_MAX;
}

void TestEspeakVoice::rateOutsideRangeIsRefused()
{
    QFETCH(int, rate);
    std::unique_ptr<LinkedEspeakVoice> voice = openVoice();
    QVERIFY(voice);
    // Clearly slower than either end of the range.
    QVERIFY(voice->setRate(4));
    const qsizetype before = sampleBytes(*voice, Phrase);

    QVERIFY(!voice->setRate(rate));
    QCOMPARE(Err::Number(), 380);
    QVERIFY2(Err::Description().contains(QString::number(rate)), qPrintable(Err::Description()));

    Err::Clear();
    const qsizetype after = sampleBytes(*voice, Phrase);
    QVERIFY2(sameLength(after, before), "a refused rate changed the voice's speed");
}

void TestEspeakVoice::fasterRateGivesFewerSamples_data()
{
    QTest::addColumn<int>("slower");
    QTest::addColumn<int>("faster");

    for (int rate = SlowestRate; rate < FastestRate; ++rate)
        QTest::addRow("%d to %d", rate, rate + 1) << rate << rate + 1;
}

void TestEspeakVoice::fasterRateGivesFewerSamples()
{
    QFETCH(int, slower);
    QFETCH(int, faster);
    std::unique_ptr<LinkedEspeakVoice> voice = openVoice();
    QVERIFY(voice);

    QVERIFY(voice->setRate(slower));
    const qsizetype slow = sampleBytes(*voice, Phrase);
    QVERIFY(voice->setRate(faster));
    const qsizetype fast = sampleBytes(*voice, Phrase);

    QVERIFY(fast > 0);
    QVERIFY2(
        fast < slow,
        qPrintable(QStringLiteral("%1 bytes at rate %2, %3 at rate %4").arg(slow).arg(slower).arg(fast).arg(faster)));
}

void TestEspeakVoice::voiceNamesAreListedTheSameEveryTime()
{
    std::unique_ptr<LinkedEspeakVoice> voice = openVoice();
    QVERIFY(voice);
    const QStringList first = voice->voiceNames();
    QVERIFY(!first.isEmpty());
    QVERIFY(!first.contains(QString()));
    QCOMPARE(voice->voiceNames(), first);

    QVERIFY(voice->selectVoice(int(first.size()) - 1));
    QCOMPARE(voice->voiceNames(), first);
}

void TestEspeakVoice::voicePositionOutsideListIsRefused_data()
{
    QTest::addColumn<bool>("afterLast"); // position counts on from the number of voices
    QTest::addColumn<int>("position");

    QTest::newRow("one before the first") << false << -1;
    QTest::newRow("lowest int") << false << INT_MIN;
    QTest::newRow("one past the last") << true << 0;
    QTest::newRow("far past the last") << true << 100;
    QTest::newRow("highest int") << false << INT_MAX;
}

void TestEspeakVoice::voicePositionOutsideListIsRefused()
{
    QFETCH(bool, afterLast);
    QFETCH(int, position);
    std::unique_ptr<LinkedEspeakVoice> voice = openVoice();
    QVERIFY(voice);
    if (afterLast)
        position += int(voice->voiceNames().size());

    QVERIFY(!voice->selectVoice(position));
    QCOMPARE(Err::Number(), 5);
    QVERIFY2(Err::Description().contains(QString::number(position)), qPrintable(Err::Description()));

    Err::Clear();
    QVERIFY(sampleBytes(*voice, Phrase) > 0);
}

void TestEspeakVoice::voiceObjectsKeepTheirOwnVoiceAndRate()
{
    std::unique_ptr<LinkedEspeakVoice> scout = openVoice();
    QVERIFY(scout);
    const qsizetype defaultBytes = sampleBytes(*scout, Phrase);

    // The voices are told apart by length alone: the one that says the phrase
    // at the length furthest from the default voice's.
    int other = -1;
    qsizetype otherBytes = defaultBytes;
    const int count = int(scout->voiceNames().size());
    for (int position = 0; position < count; ++position) {
        QVERIFY(scout->selectVoice(position));
        const qsizetype bytes = sampleBytes(*scout, Phrase);
        const auto spread
            = [defaultBytes](qsizetype b) { return double(qMax(b, defaultBytes)) / qMin(b, defaultBytes); };
        if (bytes > 0 && spread(bytes) > spread(otherBytes)) {
            other = position;
            otherBytes = bytes;
        }
    }
    if (other < 0 || !clearlyDifferent(otherBytes, defaultBytes))
        QSKIP("No installed voice says the phrase at a length clearly different from the default voice");

    std::unique_ptr<LinkedEspeakVoice> chosen = openVoice();
    std::unique_ptr<LinkedEspeakVoice> fastDefault = openVoice();
    std::unique_ptr<LinkedEspeakVoice> untouched = openVoice();
    QVERIFY(chosen && fastDefault && untouched);
    QVERIFY(chosen->selectVoice(other));
    QVERIFY(fastDefault->setRate(FastestRate));
    const qsizetype fastBytes = sampleBytes(*fastDefault, Phrase);
    QVERIFY2(clearlyDifferent(fastBytes, defaultBytes), "the fastest rate did not shorten the default voice");
    QVERIFY2(clearlyDifferent(fastBytes, otherBytes), "the fastest rate sounds like the other voice");

    for (int round = 0; round < 2; ++round) {
        QVERIFY2(sameLength(sampleBytes(*chosen, Phrase), otherBytes), "the selected voice was not used");
        QVERIFY2(sameLength(sampleBytes(*untouched, Phrase), defaultBytes),
                 "a voice never selected took over another object's voice");
        QVERIFY2(sameLength(sampleBytes(*fastDefault, Phrase), fastBytes), "a rate was lost to another object");
        QVERIFY2(sameLength(sampleBytes(*untouched, Phrase), defaultBytes),
                 "a voice at rate 0 took over another object's rate");
    }
}

void TestEspeakVoice::unreachableAudioServerIsReportedAsNoDevice()
{
    QTemporaryDir nowhere;
    QVERIFY(nowhere.isValid());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("PULSE_SERVER"), QStringLiteral("unix:") + nowhere.filePath(QStringLiteral("native")));

    const ProbeResult result = probe("speak", env);
    QVERIFY(result.created);
    QCOMPARE(result.error, 1001);
    // In the caller's words, not libpulse's "OK" for no error.
    QCOMPARE(result.description, QStringLiteral("No sound server can be reached: no sound server is running"));
    // Every call of the outage is reported.
    QCOMPARE(result.reports, 3);
}

void TestEspeakVoice::engineWithoutVoiceDataIsReported()
{
    QTemporaryDir data;
    QVERIFY(data.isValid());
    QVERIFY(QDir(data.path()).mkdir(QStringLiteral("espeak-ng-data")));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("ESPEAK_DATA_PATH"), data.path());

    const ProbeResult result = probe("open", env);
    QVERIFY(!result.created);
    QCOMPARE(result.error, 429);
}

void TestEspeakVoice::queuedTextsEndOnceEachInOrder_data()
{
    QTest::addColumn<QStringList>("texts");

    QTest::newRow("three calls") << QStringList {QStringLiteral("Oh, 62"), QStringLiteral("B, 7"),
                                                 QStringLiteral("G, 53")};
    QTest::newRow("an empty text among them")
        << QStringList {QStringLiteral("N, 31"), QString(), QStringLiteral("I, 20")};
}

void TestEspeakVoice::queuedTextsEndOnceEachInOrder()
{
    QFETCH(QStringList, texts);
    REQUIRE_AUDIO_OUTPUT();
    std::unique_ptr<LinkedEspeakVoice> voice = openVoice();
    QVERIFY(voice);
    QSignalSpy ended(voice.get(), &ProgramVoice::endStream);
    QSignalSpy failed(voice.get(), &ProgramVoice::speakFailed);
    const AudioTimeline timeline(*voice);

    for (const QString &text : texts)
        QVERIFY(voice->speakAsync(text));
    QCOMPARE(ended.count(), 0);

    QTRY_COMPARE_WITH_TIMEOUT(ended.count(), int(texts.size()), 60000);
    QList<int> inOrder;
    for (int number = 1; number <= int(texts.size()); ++number)
        inOrder.append(number);
    QCOMPARE(streamNumbers(ended), inOrder);
    const QString overlap = timeline.overlap();
    QVERIFY2(overlap.isEmpty(), qPrintable(overlap));
    // Every text with words was heard to its end.
    for (int number = 1; number <= int(texts.size()); ++number) {
        if (!texts.at(number - 1).isEmpty())
            QVERIFY2(timeline.has(QStringLiteral("-%1").arg(number)), qPrintable(timeline.events().join(u' ')));
    }
    QCOMPARE(failed.count(), 0);

    // Numbering goes on once the queue has run dry.
    QVERIFY(voice->speakAsync(texts.first()));
    const int next = int(texts.size()) + 1;
    QTRY_COMPARE_WITH_TIMEOUT(ended.count(), next, 10000);
    QCOMPARE(ended.last().at(0).toInt(), next);
    // Each text ends once: the end of the one after comes next.
    QVERIFY(voice->speakAsync(texts.first()));
    QTRY_COMPARE_WITH_TIMEOUT(ended.count(), next + 1, 60000);
    QCOMPARE(ended.last().at(0).toInt(), next + 1);
    QCOMPARE(Err::Number(), 0);
}

void TestEspeakVoice::speakSyncReturnsAfterPlayingWithoutEndStream()
{
    REQUIRE_AUDIO_OUTPUT();
    std::unique_ptr<LinkedEspeakVoice> voice = openVoice();
    QVERIFY(voice);
    QSignalSpy ended(voice.get(), &ProgramVoice::endStream);
    const AudioTimeline timeline(*voice);

    QVERIFY2(voice->speakSync(Phrase), qPrintable(Err::Description()));
    QVERIFY2(timeline.events() == (QStringList {QStringLiteral("+0"), QStringLiteral("-0")}),
             "speakSync returned before its text had been heard to its end");
    QCOMPARE(Err::Number(), 0);

    // Nothing is reported of it: the next end to come is the next text's.
    QVERIFY(voice->speakAsync(Phrase));
    QTRY_COMPARE_WITH_TIMEOUT(ended.count(), 1, 60000);
    QCOMPARE(ended.first().at(0).toInt(), 1);
}

void TestEspeakVoice::speakSyncLeavesAnotherVoicesQueueAlone()
{
    REQUIRE_AUDIO_OUTPUT();
    std::unique_ptr<LinkedEspeakVoice> caller = openVoice();
    std::unique_ptr<LinkedEspeakVoice> sample = openVoice();
    QVERIFY(caller && sample);
    QSignalSpy callerEnded(caller.get(), &ProgramVoice::endStream);
    QSignalSpy sampleEnded(sample.get(), &ProgramVoice::endStream);

    QVERIFY(caller->speakAsync(QStringLiteral("B, 12")));
    QVERIFY(caller->speakAsync(QStringLiteral("O, 75")));
    QVERIFY(sample->speakSync(QStringLiteral("This is the sample voice")));

    QTRY_COMPARE_WITH_TIMEOUT(callerEnded.count(), 2, 60000);
    QCOMPARE(streamNumbers(callerEnded), (QList<int> {1, 2}));
    QCOMPARE(sampleEnded.count(), 0);
    QCOMPARE(Err::Number(), 0);
}

void TestEspeakVoice::voiceCanGoAwayWhileSpeaking_data()
{
    QTest::addColumn<QString>("when");

    QTest::newRow("with texts queued") << QStringLiteral("queued");
    QTest::newRow("from its first endStream") << QStringLiteral("endStream");
    QTest::newRow("while speakSync waits") << QStringLiteral("speakSync");
}

void TestEspeakVoice::voiceCanGoAwayWhileSpeaking()
{
    QFETCH(QString, when);
    REQUIRE_AUDIO_OUTPUT();
    std::unique_ptr<LinkedEspeakVoice> voice = openVoice();
    QVERIFY(voice);

    // The one stream a new voice speaks in, to its end: by then the audio
    // thread has run whatever the voice that went had left with it.
    const auto runsIntoNothing = [] {
        std::unique_ptr<LinkedEspeakVoice> next = openVoice();
        QVERIFY(next);
        QSignalSpy ended(next.get(), &ProgramVoice::endStream);
        QVERIFY(next->speakAsync(Phrase));
        QTRY_COMPARE_WITH_TIMEOUT(ended.count(), 1, 60000);
    };

    if (when == QLatin1String("queued")) {
        const AudioTimeline timeline(*voice);
        QVERIFY(voice->speakAsync(QStringLiteral("B, 1")));
        QVERIFY(voice->speakAsync(QStringLiteral("B, 2")));
        QTRY_VERIFY_WITH_TIMEOUT(timeline.has(QStringLiteral("+1")), 60000);
        voice.reset();
    } else if (when == QLatin1String("endStream")) {
        int ended = 0;
        connect(voice.get(), &ProgramVoice::endStream, this, [&] {
            ++ended;
            voice.reset();
        });
        QVERIFY(voice->speakAsync(QStringLiteral("B, 1")));
        QVERIFY(voice->speakAsync(QStringLiteral("B, 2")));
        QTRY_VERIFY_WITH_TIMEOUT(!voice, 60000);
        // Gone with its connections: whatever it had posted is dropped.
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        QCOMPARE(ended, 1);
    } else {
        // The voice goes as soon as the sentence is heard, long before its end.
        const QString sentence = QStringLiteral("This sentence is not heard to its end");
        QObject context;
        voice->setAudioHandedHook([&context, &voice](int) {
            QMetaObject::invokeMethod(
                &context, [&voice] { voice.reset(); }, Qt::QueuedConnection);
        });
        LinkedEspeakVoice *speaking = voice.get();
        const LoopWatchdog watchdog;
        QVERIFY(!speaking->speakSync(sentence));
        QVERIFY2(!watchdog.fired(), "speakSync waited for a voice that had gone");
        QVERIFY(!voice);
        QCOMPARE(Err::Number(), 1005);
    }
    // Whatever of it was still pending runs into nothing.
    runsIntoNothing();
}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QByteArray probeName = qgetenv(ProbeVariable);
    if (!probeName.isEmpty())
        return runProbe(probeName);
    TestEspeakVoice test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_espeakmodulevoice.moc"
