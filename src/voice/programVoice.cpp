// SPDX-License-Identifier: GPL-3.0-or-later
#include "programVoice.h"

#include "shell/errors/runTimeError.h"
#include "voiceModuleClient.h"

namespace {

// Makes voices through one replaceable factory held for the whole process, and through the voice
// module's client while none is set.
ProgramVoice::Factory &installedFactory()
{
    static ProgramVoice::Factory factory;
    return factory;
}

} // namespace

std::unique_ptr<ProgramVoice> ProgramVoice::create()
{
    // A null voice from a set factory is returned as it is, without trying the module.
    if (const ProgramVoice::Factory &factory = installedFactory())
        return factory();
    return std::make_unique<VoiceModuleClient>(VoiceModuleClient::moduleOpener(), VoiceModuleClient::modulePreparer());
}

void ProgramVoice::prepare(QObject *, std::function<void()> ready)
{
    if (ready)
        ready();
}

void ProgramVoice::raiseMissing()
{
    Err::Raise(Err::ObjectVariableNotSet, QStringLiteral("Object variable or With block variable not set"));
}

void ProgramVoice::setFactory(Factory factory)
{
    installedFactory() = std::move(factory);
}

void ProgramVoice::resetFactory()
{
    // Assigning nullptr empties the std::function, which then tests false, so create() goes back
    // to the module.
    installedFactory() = nullptr;
}
