// SPDX-License-Identifier: GPL-3.0-or-later
#include "voiceModuleClient.h"

#include "modules/programModule.h"
#include "shell/errors/runTimeError.h"

#include <QPointer>

namespace {

// Forwards voice operations to an engine voice opened on first use, and turns its failures into
// run-time errors. prepare() may first run the preparer on a thread; a queued prepared() call then
// runs the stored callbacks. A use that comes earlier joins that thread in engine() before opening
// the voice.
KalvexOpenModuleVoice g_entry = nullptr;

} // namespace

VoiceModuleClient::VoiceModuleClient(Opener open, Preparer prepare)
    : m_open(std::move(open))
    , m_prepare(std::move(prepare))
{ }

VoiceModuleClient::~VoiceModuleClient()
{
    // The thread works on this object's members, and destroying a std::thread that is still
    // joinable would end the program.
    if (m_preparing.joinable())
        m_preparing.join();
    // The engine's voice goes before the rest: it tells this one nothing more.
    m_engine.reset();
}

VoiceModuleClient::Opener VoiceModuleClient::moduleOpener()
{
    return [](ModuleVoiceListener *listener) -> ModuleVoice * {
        const KalvexOpenModuleVoice open = ProgramModule::entryPoint(g_entry, KALVEX_VOICE_MODULE, KALVEX_VOICE_ENTRY,
                                                                     QStringLiteral("Speech engine"));
        if (!open)
            return nullptr;
        VoiceFailure failure;
        ModuleVoice *engine = open(listener, &failure);
        if (!engine)
            Err::Raise(failure.number, failure.description);
        return engine;
    };
}

VoiceModuleClient::Preparer VoiceModuleClient::modulePreparer()
{
    return [] {
        // Loads the module (it stays loaded) and starts its engine; a module
        // that cannot be loaded is reported by the first use.
        QString failure;
        if (const auto start = reinterpret_cast<KalvexPrepareVoiceModule>(
                ProgramModule::resolve(KALVEX_VOICE_MODULE, KALVEX_VOICE_PREPARE_ENTRY, &failure)))
            start();
    };
}

void VoiceModuleClient::prepare(QObject *context, std::function<void()> ready)
{
    // With the voice open, the preparation done or no preparer given, no thread is needed and the
    // base class deals with the callback.
    if (m_engine || m_prepared || !m_prepare) {
        ProgramVoice::prepare(context, std::move(ready));
        return;
    }
    if (ready)
        m_whenPrepared.push_back({QPointer<QObject>(context), std::move(ready)});
    // A call made while the thread runs only adds its callback to the list.
    if (m_preparing.joinable())
        return;
    m_preparing = std::thread([this] {
        m_prepare();
        // Dropped should this voice go first; its end waits for this thread.
        QMetaObject::invokeMethod(
            this, [this] { prepared(); }, Qt::QueuedConnection);
    });
}

void VoiceModuleClient::prepared()
{
    // engine() may have joined the thread already, and joining it twice would be an error.
    if (m_preparing.joinable())
        m_preparing.join();
    m_prepared = true;
    // The callbacks are walked in a local list, which stays whole whatever one of them does to
    // this object.
    const std::vector<WhenPrepared> waiting = std::move(m_whenPrepared);
    m_whenPrepared.clear();
    for (const WhenPrepared &call : waiting) {
        // A callback whose context is null or has been destroyed is dropped.
        if (call.context)
            call.ready();
    }
}

ModuleVoice *VoiceModuleClient::engine()
{
    if (m_preparing.joinable()) {
        // The first use came before the engine was ready: it waits for it.
        m_preparing.join();
        // The callbacks are not run here; the queued prepared() call is still to come and runs
        // them.
        m_prepared = true;
    }
    // A null from the opener leaves m_engine empty, so the next operation tries again.
    if (!m_engine)
        m_engine.reset(m_open(this));
    return m_engine.get();
}

bool VoiceModuleClient::raised(bool done, const VoiceFailure &failure)
{
    if (!done)
        Err::Raise(failure.number, failure.description);
    return done;
}

QStringList VoiceModuleClient::voiceNames()
{
    ModuleVoice *voice = engine();
    return voice ? voice->voiceNames() : QStringList();
}

bool VoiceModuleClient::selectVoice(int position)
{
    ModuleVoice *voice = engine();
    VoiceFailure failure;
    // With no voice the opener has raised its error and raised() is skipped, so a failure is not
    // raised twice. It takes failure by reference and so sees what selectVoice() wrote; the
    // operations below work the same way.
    return voice && raised(voice->selectVoice(position, &failure), failure);
}

bool VoiceModuleClient::setRate(int rate)
{
    ModuleVoice *voice = engine();
    VoiceFailure failure;
    return voice && raised(voice->setRate(rate, &failure), failure);
}

bool VoiceModuleClient::speakAsync(const QString &text)
{
    ModuleVoice *voice = engine();
    VoiceFailure failure;
    return voice && raised(voice->speakAsync(text, &failure), failure);
}

bool VoiceModuleClient::speakSync(const QString &text)
{
    ModuleVoice *voice = engine();
    VoiceFailure failure;
    return voice && raised(voice->speakSync(text, &failure), failure);
}

void VoiceModuleClient::textEnded(int streamNumber)
{
    emit endStream(streamNumber);
}

void VoiceModuleClient::textFailed(int streamNumber, int errorNumber, const QString &description)
{
    emit speakFailed(streamNumber, errorNumber, description);
}
