// SPDX-License-Identifier: GPL-3.0-or-later
// The program's voice through the real voice module, loaded with dlopen from
// beside this test's executable (where the module is built), as the program
// loads it: the module takes nothing from the executable, which exports
// nothing, and what it fails with comes out as the run-time error.
#include "shell/errors/runTimeError.h"
#include "voice/programVoice.h"
#include "voice/voiceModuleClient.h"

#include <QFile>
#include <QSignalSpy>
#include <QThread>
#include <QtTest>

namespace {

bool moduleLoaded()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    return maps.open(QIODevice::ReadOnly) && maps.readAll().contains("libkalvex_voice.so");
}

} // namespace

class TestVoiceModule : public QObject
{
    Q_OBJECT

    std::unique_ptr<ProgramVoice> m_voice;

private slots:
    void init() { Err::Clear(); }

    void theVoiceLoadsTheModuleAtItsFirstUse()
    {
        m_voice = ProgramVoice::create();
        QVERIFY(qobject_cast<VoiceModuleClient *>(m_voice.get()));
        QVERIFY(!moduleLoaded());
        const QStringList names = m_voice->voiceNames();
        QVERIFY2(Err::Number() == 0, qPrintable(Err::Description()));
        QVERIFY(!names.isEmpty());
        QVERIFY(moduleLoaded());
        QCOMPARE(m_voice->voiceNames(), names);
    }

    // Made ready on a thread of its own; told so on the GUI thread.
    void anotherVoicePreparedOffTheGuiThreadIsToldWhenReady()
    {
        std::unique_ptr<ProgramVoice> voice = ProgramVoice::create();
        bool ready = false;
        QThread *toldOn = nullptr;
        QObject context;
        voice->prepare(&context, [&] {
            ready = true;
            toldOn = QThread::currentThread();
        });
        QVERIFY(!ready);
        QTRY_VERIFY(ready);
        QCOMPARE(toldOn, thread());
        QCOMPARE(voice->voiceNames(), m_voice->voiceNames());
        // Prepared again, or with its context gone: told at once, or never.
        ready = false;
        voice->prepare(&context, [&] { ready = true; });
        QVERIFY(ready);
        std::unique_ptr<ProgramVoice> gone = ProgramVoice::create();
        {
            QObject shortLived;
            gone->prepare(&shortLived, [] { QFAIL("told after its context went"); });
        }
        // Those waiting are told in the order they asked: once a later one
        // is told, the one whose context went has been passed over.
        bool later = false;
        gone->prepare(&context, [&] { later = true; });
        QTRY_VERIFY_WITH_TIMEOUT(later, 60000);
        // A voice that goes while it is made ready waits for it.
        std::unique_ptr<ProgramVoice> brief = ProgramVoice::create();
        brief->prepare(&context, [] { QFAIL("told after its voice went"); });
        brief.reset();
        // Its end waited for the preparation: anything it posted is here now.
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }

    void whatTheEngineRefusesIsRaised_data()
    {
        QTest::addColumn<int>("rate");
        QTest::addColumn<int>("position");
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("description");
        QTest::newRow("rate too fast") << 11 << 0 << 380
                                       << QStringLiteral("Invalid property value: rate 11 is not within -10 to 10");
        QTest::newRow("no such voice") << 0 << -1 << 5
                                       << QStringLiteral(
                                              "Invalid procedure call or argument: there is no voice at position -1");
    }

    void whatTheEngineRefusesIsRaised()
    {
        QFETCH(int, rate);
        QFETCH(int, position);
        QFETCH(int, number);
        QFETCH(QString, description);
        QVERIFY(m_voice);
        QVERIFY(!(m_voice->setRate(rate) && m_voice->selectVoice(position)));
        QCOMPARE(Err::Number(), number);
        QCOMPARE(Err::Description(), description);
    }

    void aTextSpokenThroughTheModuleEndsOnce()
    {
        if (qEnvironmentVariableIsEmpty("PULSE_SERVER")) {
            if (qgetenv("CI") == "true")
                QFAIL("no sound server of the test's own");
            QSKIP("no sound server of the test's own (run it under scripts/start-null-sink --run)");
        }
        QVERIFY(m_voice);
        QSignalSpy ended(m_voice.get(), &ProgramVoice::endStream);
        QSignalSpy failed(m_voice.get(), &ProgramVoice::speakFailed);
        QVERIFY(m_voice->setRate(5));
        QVERIFY2(m_voice->speakAsync(QStringLiteral("Bee, 4")), qPrintable(Err::Description()));
        QTRY_COMPARE_WITH_TIMEOUT(ended.count() + failed.count(), 1, 60000);
        QCOMPARE(failed.count(), 0);
        QCOMPARE(ended.first().at(0).toInt(), 1);
        QVERIFY(m_voice->speakSync(QStringLiteral("Oh, 6 ,2")));
        // The spoken-and-waited-for text is not reported: the next text's end
        // is the next one to come.
        QVERIFY2(m_voice->speakAsync(QStringLiteral("Bee, 5")), qPrintable(Err::Description()));
        QTRY_COMPARE_WITH_TIMEOUT(ended.count() + failed.count(), 2, 60000);
        QCOMPARE(failed.count(), 0);
        QCOMPARE(ended.last().at(0).toInt(), 2);
        m_voice.reset();
    }
};

QTEST_GUILESS_MAIN(TestVoiceModule)
#include "tst_voicemodule.moc"
