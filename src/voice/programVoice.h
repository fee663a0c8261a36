// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class TestHooks;

// A speech voice: the few operations the calls and the voice window need.
// Every failing operation returns false and leaves the pending run-time
// error (Err) set; nothing throws.
class ProgramVoice : public QObject
{
    Q_OBJECT

public:
    using Factory = std::function<std::unique_ptr<ProgramVoice>()>;

    // A new voice with the engine's default voice at rate 0, or nullptr with
    // the pending error set when it cannot be made. The program's voice
    // starts the engine when it is first used: an engine that cannot be
    // started is reported then, by that operation.
    static std::unique_ptr<ProgramVoice> create();
    // The error of speaking through a voice that could not be created.
    static void raiseMissing();

    ~ProgramVoice() override = default;

    // Starts making ready, off the GUI thread, what the voice's first use
    // needs (the engine, and what it loads), when it is likely to come soon;
    // ready (or failed) calls ready on the GUI thread, unless context has
    // gone by then. Never reports an error: the first use does. A voice with
    // nothing to make ready calls ready at once, from within this call.
    virtual void prepare(QObject *context, std::function<void()> ready);

    // Display names of the installed voices, in the same order at every call.
    virtual QStringList voiceNames() = 0;
    // Later texts are spoken with the voice at this position of voiceNames().
    virtual bool selectVoice(int position) = 0;
    // -10 slowest, 0 normal, 10 fastest.
    virtual bool setRate(int rate) = 0;
    // Queues the text behind whatever is still being said and returns at once;
    // either endStream() (it has played) or speakFailed() (it could not be
    // played) is emitted once for it, on the GUI thread, unless the voice is
    // destroyed first.
    virtual bool speakAsync(const QString &text) = 0;
    // Returns when the text has been said. User input is not handled meanwhile.
    virtual bool speakSync(const QString &text) = 0;

signals:
    void endStream(int streamNumber);
    void speakFailed(int streamNumber, int errorNumber, const QString &description);

private:
    // Tests put a recording voice (or a failing factory) in place of the
    // engine, through TestHooks (tests/support/testHooks.h) and nothing else.
    friend class TestHooks;
    static void setFactory(Factory factory);
    static void resetFactory();
};
