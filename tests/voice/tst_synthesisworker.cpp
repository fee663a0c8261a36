// SPDX-License-Identifier: GPL-3.0-or-later
// A voice's synthesis worker: texts come out synthesised, in order, on the
// worker's thread; a cancelled text never comes out; the worker goes with
// texts still waiting and one in hand.
#include "voice/espeakSynthesiser.h"
#include "voice/synthesisWorker.h"

#include <QtTest>

#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

namespace {

// The stream number simply follows the ticket, and the voice identifier keeps its default unless a
// test sets it.
SpeechJob job(quint64 ticket, const QString &text)
{
    SpeechJob job;
    job.ticket = ticket;
    job.streamNumber = int(ticket);
    job.text = text;
    job.wordsPerMinute = 175;
    return job;
}

struct Delivered
{
    std::mutex lock;
    std::vector<quint64> tickets;
    std::vector<qsizetype> sizes;
    std::vector<QString> failures;
    // Starts true and is only ever cleared, so a single delivery on the test's own thread is
    // enough to fail the check.
    std::atomic<bool> onOtherThread {true};

    // Takes the lock itself, so it must not be called with the lock held: std::mutex is not
    // recursive.
    size_t count()
    {
        const std::lock_guard<std::mutex> hold(lock);
        return tickets.size();
    }
};

} // namespace

class TestSynthesisWorker : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY2(EspeakSynthesiser::instance().running(), qPrintable(EspeakSynthesiser::instance().failure()));
    }

    void textsComeOutSynthesisedInOrder()
    {
        Delivered out;
        const std::thread::id gui = std::this_thread::get_id();
        SynthesisWorker worker([&](SpeechJob done) {
            const std::lock_guard<std::mutex> hold(out.lock);
            if (std::this_thread::get_id() == gui)
                out.onOtherThread = false;
            out.tickets.push_back(done.ticket);
            out.sizes.push_back(done.samples.size());
            out.failures.push_back(done.synthesisFailure);
        });
        worker.submit(job(1, QStringLiteral("Oh, 62")));
        worker.submit(job(2, QString()));
        SpeechJob unknown = job(3, QStringLiteral("Bee, 4"));
        unknown.voiceIdentifier = "no-such-voice";
        worker.submit(unknown);
        worker.submit(job(4, QStringLiteral("Eye, 25")));
        QTRY_COMPARE_WITH_TIMEOUT(out.count(), size_t(4), 60000);
        QCOMPARE(out.tickets, (std::vector<quint64> {1, 2, 3, 4}));
        QVERIFY(out.onOtherThread);
        QVERIFY(out.sizes[0] > 10000);
        QVERIFY(out.failures[0].isEmpty());
        QVERIFY(out.failures[1].isEmpty());
        QVERIFY2(out.failures[2].startsWith(QStringLiteral("Text could not be synthesised: ")),
                 qPrintable(out.failures[2]));
        QVERIFY(out.sizes[3] > 10000);
    }

    void aCancelledTextNeverComesOut()
    {
        Delivered out;
        SynthesisWorker worker([&](SpeechJob done) {
            const std::lock_guard<std::mutex> hold(out.lock);
            out.tickets.push_back(done.ticket);
        });
        for (quint64 ticket = 1; ticket <= 20; ++ticket)
            worker.submit(job(ticket, QStringLiteral("Gee, 51")));
        // Whether waiting or in hand: once cancel() returns it is out already
        // or never comes.
        std::vector<quint64> cancelled;
        for (quint64 ticket = 1; ticket <= 20; ticket += 3) {
            worker.cancel(ticket);
            const std::lock_guard<std::mutex> hold(out.lock);
            if (std::find(out.tickets.begin(), out.tickets.end(), ticket) == out.tickets.end())
                cancelled.push_back(ticket);
        }
        // Texts come out in the order handed over: once a later one is out,
        // every cancelled one has been passed over.
        worker.submit(job(21, QStringLiteral("Gee, 52")));
        QTRY_COMPARE_WITH_TIMEOUT(out.count(), size_t(21 - cancelled.size()), 60000);
        const std::lock_guard<std::mutex> hold(out.lock);
        for (quint64 ticket : cancelled)
            QVERIFY(std::find(out.tickets.begin(), out.tickets.end(), ticket) == out.tickets.end());
        QVERIFY(std::is_sorted(out.tickets.begin(), out.tickets.end()));
    }

    void theWorkerGoesWithTextsStillWaiting()
    {
        QStringList words;
        for (int n = 1; n <= 75; ++n)
            words.append(QStringLiteral("Bee, %1, Eye, %2").arg(n).arg(n + 15));
        const QString longText = words.join(QStringLiteral(", "));
        auto out = std::make_shared<Delivered>();
        {
            SynthesisWorker worker([out](SpeechJob done) {
                const std::lock_guard<std::mutex> hold(out->lock);
                out->tickets.push_back(done.ticket);
            });
            // Long texts: the worker takes a while over each, so that when it
            // goes, most are still waiting, however busy the machine.
            for (quint64 ticket = 1; ticket <= 50; ++ticket)
                worker.submit(job(ticket, longText));
            QTRY_VERIFY_WITH_TIMEOUT(out->count() >= 1, 60000);
        }
        // Nothing comes out once it has gone: its thread has ended.
        QVERIFY(out->count() < 50);
    }
};

QTEST_GUILESS_MAIN(TestSynthesisWorker)
#include "tst_synthesisworker.moc"
