// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "moduleVoice.h"
#include "programVoice.h"

#include <QPointer>

#include <functional>
#include <memory>
#include <thread>
#include <vector>

// The program's side of the voice: a ProgramVoice over the voice module's
// ModuleVoice, which it opens with its opener (moduleOpener() loads the
// module) when it is first used, not when it is made, and forwards to,
// raising what that voice fails with as the run-time error. While it cannot
// be opened, every operation raises the error and fails; it is tried again
// at the next. prepare() runs the preparer (modulePreparer() loads the
// module and starts its engine) on a thread of this voice's own, which its
// first use (or its end) waits for.
class VoiceModuleClient : public ProgramVoice, private ModuleVoiceListener
{
    Q_OBJECT

public:
    // Opens the module's voice, or fails with the error raised; GUI thread.
    using Opener = std::function<ModuleVoice *(ModuleVoiceListener *listener)>;
    // Loads and starts the engine, on any thread, reporting nothing.
    using Preparer = std::function<void()>;

    explicit VoiceModuleClient(Opener open, Preparer prepare = nullptr);
    ~VoiceModuleClient() override;

    // The voice module, loaded from beside the executable.
    static Opener moduleOpener();
    static Preparer modulePreparer();

    void prepare(QObject *context, std::function<void()> ready) override;
    QStringList voiceNames() override;
    bool selectVoice(int position) override;
    bool setRate(int rate) override;
    bool speakAsync(const QString &text) override;
    bool speakSync(const QString &text) override;

protected:
    // The module's voice, opened now if it is not yet; null with the error
    // raised when it cannot be.
    ModuleVoice *engine();

private:
    void textEnded(int streamNumber) override;
    void textFailed(int streamNumber, int errorNumber, const QString &description) override;
    // GUI thread, once the preparing thread has done its work.
    void prepared();
    // The operation's answer, with its failure raised.
    static bool raised(bool done, const VoiceFailure &failure);

    Opener m_open;
    Preparer m_prepare;
    std::unique_ptr<ModuleVoice> m_engine;
    struct WhenPrepared
    {
        QPointer<QObject> context;
        std::function<void()> ready;
    };
    std::vector<WhenPrepared> m_whenPrepared;
    bool m_prepared = false;
    // Last: joined first by the destructor.
    std::thread m_preparing;
};
