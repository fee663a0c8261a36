// SPDX-License-Identifier: GPL-3.0-or-later
#include "engineVoice.h"

#include "modules/programModule.h"
#include "shell/errors/runTimeError.h"

#include <QPointer>

namespace {

// Connects the program's voice interface to a speech engine held in a loadable module. prepare()
// can start that engine on a helper thread; engine() joins the thread if need be, opens the voice
// at the first use and keeps it until destruction. Failures come back in a VoiceFailure and are
// raised through Err, while the engine's callbacks leave as signals. Without an engine, calls give
// false or an empty list.
KalvexOpenVoiceEngine g_entry = nullptr;

} // namespace

EngineVoice::EngineVoice(Opener open, Preparer prepare)
    : m_open(std::move(open))
    , m_prepare(std::move(prepare))
{ }

EngineVoice::~EngineVoice()
{
    // The thread's lambda uses this object, and destroying a std::thread that is still joinable
    // would terminate the program.
    if (m_preparing.joinable())
        m_preparing.join();
    // The engine's voice goes before the rest: it tells this one nothing more.
    m_engine.reset();
}

EngineVoice::Opener EngineVoice::moduleOpener()
{
    return [](VoiceEngineListener *listener) -> VoiceEngine * {
        const KalvexOpenVoiceEngine open = ProgramModule::entryPoint(g_entry, KALVEX_VOICE_MODULE, KALVEX_VOICE_ENTRY,
                                                                     QStringLiteral("Speech engine"));
        if (!open)
            return nullptr;
        VoiceFailure failure;
        VoiceEngine *engine = open(listener, &failure);
        if (!engine)
            Err::Raise(failure.number, failure.description);
        return engine;
    };
}

EngineVoice::Preparer EngineVoice::modulePreparer()
{
    return [] {
        // Loads the module (it stays loaded) and starts its engine; a module
        // that cannot be loaded is reported by the first use.
        QString failure;
        if (const auto start = reinterpret_cast<KalvexPrepareVoiceEngine>(
                ProgramModule::resolve(KALVEX_VOICE_MODULE, KALVEX_VOICE_PREPARE_ENTRY, &failure)))
            start();
    };
}

void EngineVoice::prepare(QObject *context, std::function<void()> ready)
{
    if (m_engine || m_prepared || !m_prepare) {
        SpeechVoice::prepare(context, std::move(ready));
        return;
    }
    if (ready)
        m_whenPrepared.push_back({QPointer<QObject>(context), std::move(ready)});
    // Still joinable: prepared() has yet to run and will serve the callback just stored, so no
    // second thread is needed.
    if (m_preparing.joinable())
        return;
    m_preparing = std::thread([this] {
        m_prepare();
        // Dropped should this voice go first; its end waits for this thread.
        QMetaObject::invokeMethod(
            this, [this] { prepared(); }, Qt::QueuedConnection);
    });
}

void EngineVoice::prepared()
{
    if (m_preparing.joinable())
        m_preparing.join();
    m_prepared = true;
    // Moved out first, so that a callback calling prepare() again cannot change the vector being
    // walked.
    const std::vector<WhenPrepared> waiting = std::move(m_whenPrepared);
    m_whenPrepared.clear();
    for (const WhenPrepared &call : waiting) {
        // A context destroyed meanwhile, or null from the start, drops its callback.
        if (call.context)
            call.ready();
    }
}

VoiceEngine *EngineVoice::engine()
{
    if (m_preparing.joinable()) {
        // The first use came before the engine was ready: it waits for it.
        m_preparing.join();
        // The queued prepared() still comes later and serves the waiting callbacks, which is why
        // it checks joinable() before joining.
        m_prepared = true;
    }
    // An opener that returns null leaves m_engine empty, so the next use tries again.
    if (!m_engine)
        m_engine.reset(m_open(this));
    return m_engine.get();
}

// Takes the failure by reference: callers fill it in the same expression that passes it, and it is
// read here only after the engine's call has returned.
bool EngineVoice::raised(bool done, const VoiceFailure &failure)
{
    if (!done)
        Err::Raise(failure.number, failure.description);
    return done;
}

QStringList EngineVoice::voiceNames()
{
    VoiceEngine *voice = engine();
    return voice ? voice->voiceNames() : QStringList();
}

bool EngineVoice::selectVoice(int position)
{
    VoiceEngine *voice = engine();
    VoiceFailure failure;
    return voice && raised(voice->selectVoice(position, &failure), failure);
}

bool EngineVoice::setRate(int rate)
{
    VoiceEngine *voice = engine();
    VoiceFailure failure;
    return voice && raised(voice->setRate(rate, &failure), failure);
}

bool EngineVoice::speakAsync(const QString &text)
{
    VoiceEngine *voice = engine();
    VoiceFailure failure;
    return voice && raised(voice->speakAsync(text, &failure), failure);
}

bool EngineVoice::speakSync(const QString &text)
{
    VoiceEngine *voice = engine();
    VoiceFailure failure;
    return voice && raised(voice->speakSync(text, &failure), failure);
}

void EngineVoice::textEnded(int streamNumber)
{
    emit endStream(streamNumber);
}

void EngineVoice::textFailed(int streamNumber, int errorNumber, const QString &description)
{
    emit speakFailed(streamNumber, errorNumber, description);
}
