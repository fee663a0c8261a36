// SPDX-License-Identifier: GPL-3.0-or-later
#include "espeakSynthesiser.h"

#include "espeakModuleVoice_p.h"

#include <espeak-ng/espeak_ng.h>
#include <espeak-ng/speak_lib.h>

#include <QByteArray>
#include <QtGlobal>

#include <algorithm>

namespace {

QString statusMessage(espeak_ng_STATUS status)
{
    char message[512] = {};
    espeak_ng_GetStatusCodeMessage(status, message, sizeof message);
    return QString::fromLocal8Bit(message);
}

// In synchronous mode espeak-ng calls this on the synthesising thread,
// within espeak_ng_Synthesize, with the user data given there.
int collect(short *wav, int count, espeak_EVENT *events)
{
    if (wav && count > 0 && events && events->user_data) {
        auto *samples = static_cast<QByteArray *>(events->user_data);
        samples->append(reinterpret_cast<const char *>(wav), qsizetype(count) * qsizetype(sizeof(short)));
    }
    return 0;
}

// From its maximum speed on, espeak-ng speeds its normal speech up afterwards
// (with libsonic) instead of speaking faster, which comes out slower than
// just below the maximum; the fastest rate stays below it.
constexpr int FastestWordsPerMinute = espeakRATE_MAXIMUM - 1;

} // namespace

int espeakWordsPerMinute(int rate)
{
    const int r = std::clamp(rate, SlowestRate, FastestRate);
    if (r < 0)
        return espeakRATE_NORMAL + qRound(double(espeakRATE_NORMAL - espeakRATE_MINIMUM) * r / -SlowestRate);
    return espeakRATE_NORMAL + qRound(double(FastestWordsPerMinute - espeakRATE_NORMAL) * r / FastestRate);
}

EspeakSynthesiser &EspeakSynthesiser::instance()
{
    static EspeakSynthesiser engine;
    return engine;
}

EspeakSynthesiser::EspeakSynthesiser()
{
    espeak_ng_InitializePath(nullptr);
    espeak_ng_ERROR_CONTEXT context = nullptr;
    espeak_ng_STATUS status = espeak_ng_Initialize(&context);
    espeak_ng_ClearErrorContext(&context);
    // espeak-ng tries its playback device even when it only synthesises,
    // by opening (and closing) a stream on it: one stream too many for
    // the sound server. A device that does not exist is not opened. Its
    // try connects to the server first, and waits for it without a limit
    // of its own (libpulse's 30 s on a stopped server), with the first
    // spoken call waiting behind it: pointed at no server meanwhile, it
    // fails at once and reaches none.
    if (status == ENS_OK) {
        const QByteArray server = qgetenv("PULSE_SERVER");
        const bool hadServer = qEnvironmentVariableIsSet("PULSE_SERVER");
        qputenv("PULSE_SERVER", "unix:/proc/self/kalvex-no-sound-server");
        status = espeak_ng_InitializeOutput(ENOUTPUT_MODE_SYNCHRONOUS, 0, "kalvex-synthesis-only");
        if (hadServer)
            qputenv("PULSE_SERVER", server);
        else
            qunsetenv("PULSE_SERVER");
    }
    if (status == ENS_OK)
        status = espeak_ng_SetVoiceByName(ESPEAKNG_DEFAULT_VOICE);
    if (status != ENS_OK) {
        m_failure = statusMessage(status);
        return;
    }
    const espeak_VOICE *current = espeak_GetCurrentVoice();
    m_defaultVoice
        = current && current->identifier ? QByteArray(current->identifier) : QByteArray(ESPEAKNG_DEFAULT_VOICE);
    m_appliedVoice = m_defaultVoice;
    const espeak_VOICE **list = espeak_ListVoices(nullptr);
    for (int i = 0; list && list[i]; ++i)
        m_voices.push_back({QString::fromUtf8(list[i]->name), QByteArray(list[i]->identifier)});
    m_sampleRate = espeak_ng_GetSampleRate();
    m_running = m_sampleRate > 0;
    if (!m_running)
        m_failure = QStringLiteral("no sample rate");
}

bool EspeakSynthesiser::synthesise(const QByteArray &voiceIdentifier, int wordsPerMinute, const QString &text,
                                   QByteArray *samples, QString *failure)
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    const QByteArray voice = voiceIdentifier.isEmpty() ? m_defaultVoice : voiceIdentifier;
    // Loading a voice's file again is skipped when it is the one applied
    // last; nothing else in the process calls espeak-ng.
    if (voice != m_appliedVoice) {
        m_appliedVoice.clear();
        const espeak_ng_STATUS status = espeak_ng_SetVoiceByName(voice.constData());
        if (status != ENS_OK) {
            *failure = QStringLiteral("voice %1 could not be loaded: %2")
                           .arg(QString::fromUtf8(voice), statusMessage(status));
            return false;
        }
        m_appliedVoice = voice;
    }
    espeak_ng_STATUS status = espeak_ng_SetParameter(espeakRATE, wordsPerMinute, 0);
    if (status != ENS_OK) {
        *failure = QStringLiteral("rate could not be set: ") + statusMessage(status);
        return false;
    }

    const QByteArray utf8 = text.toUtf8();
    samples->clear();
    espeak_SetSynthCallback(&collect);
    status = espeak_ng_Synthesize(utf8.constData(), size_t(utf8.size()) + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8,
                                  nullptr, samples);
    if (status != ENS_OK) {
        *failure = statusMessage(status);
        return false;
    }
    return true;
}
