#include "speechVoice.h"

#include "espeakVoice.h"
#include "shell/errors/runTimeError.h"

namespace {

SpeechVoice::Factory &installedFactory()
{
    static SpeechVoice::Factory factory;
    return factory;
}

} // namespace

std::unique_ptr<SpeechVoice> SpeechVoice::create()
{
    if (const SpeechVoice::Factory &factory = installedFactory())
        return factory();
    return EspeakVoice::open();
}

void SpeechVoice::startEngine()
{
    if (!installedFactory())
        EspeakVoice::startEngine();
}

void SpeechVoice::raiseMissing()
{
    Err::Raise(91, QStringLiteral("Object variable or With block variable not set"));
}

void SpeechVoice::setFactory(Factory factory)
{
    installedFactory() = std::move(factory);
}

void SpeechVoice::resetFactory()
{
    installedFactory() = nullptr;
}
