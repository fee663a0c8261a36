// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>

#include <mutex>
#include <vector>

// espeak-ng keeps one voice, one rate and one synth callback for the whole
// process. Everything that synthesises goes through here, under one lock
// that only synthesis takes (the program synthesises on its voices'
// synthesis workers). The voice list is read once, when the engine starts, and never
// changes: listing voices takes no lock.
class EspeakSynthesiser
{
public:
    struct Voice
    {
        QString name;
        QByteArray identifier;
    };

    // Started on first use, on the thread that first asks.
    static EspeakSynthesiser &instance();

    bool running() const { return m_running; }
    const QString &failure() const { return m_failure; }
    int sampleRate() const { return m_sampleRate; }
    const std::vector<Voice> &voices() const { return m_voices; }

    // 16-bit mono samples at sampleRate(). An empty voice identifier stands
    // for espeak-ng's default voice.
    bool synthesise(const QByteArray &voiceIdentifier, int wordsPerMinute, const QString &text, QByteArray *samples,
                    QString *failure);

private:
    EspeakSynthesiser();

    std::mutex m_mutex;
    bool m_running = false;
    QString m_failure;
    int m_sampleRate = 0;
    std::vector<Voice> m_voices;
    QByteArray m_defaultVoice;
    QByteArray m_appliedVoice;
};
