// SPDX-License-Identifier: GPL-3.0-or-later
#include "speechVoice.h"

#include "engineVoice.h"
#include "shell/errors/runTimeError.h"

namespace {

// Voices are made through one process-wide factory: create() calls it when one is set and
// otherwise builds an EngineVoice. A replacement therefore has to be installed before the voice is
// created, and voices already made are unaffected.
SpeechVoice::Factory &installedFactory()
{
    // Built on the first call, so it exists whichever function reaches it first.
    static SpeechVoice::Factory factory;
    return factory;
}

} // namespace

std::unique_ptr<SpeechVoice> SpeechVoice::create()
{
    if (const SpeechVoice::Factory &factory = installedFactory())
        return factory();
    return std::make_unique<EngineVoice>(EngineVoice::moduleOpener(), EngineVoice::modulePreparer());
}

void SpeechVoice::prepare(QObject *, std::function<void()> ready)
{
    if (ready)
        ready();
}

void SpeechVoice::raiseMissing()
{
    Err::Raise(Err::ObjectVariableNotSet, QStringLiteral("Object variable or With block variable not set"));
}

void SpeechVoice::setFactory(Factory factory)
{
    installedFactory() = std::move(factory);
}

void SpeechVoice::resetFactory()
{
    installedFactory() = nullptr;
}
