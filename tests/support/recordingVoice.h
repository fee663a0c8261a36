// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "voice/programVoice.h"

#include <QStringList>

#include <functional>

// A speech voice that plays nothing: it records what it is asked to say and
// ends a stream only when the test says so.
class RecordingVoice : public ProgramVoice
{
    Q_OBJECT

public:
    QStringList names {QStringLiteral("Voice A"), QStringLiteral("Voice B")};
    QStringList spoken;     // every text handed to speakAsync, in order
    QStringList spokenSync; // every text handed to speakSync
    QStringList pending;    // async texts not yet ended
    QList<int> selections;  // positions selected, in order
    QList<int> rates;       // rates set, in order
    bool failSpeak = false;
    // Run as each async text is handed over, before it is recorded.
    std::function<void(const QString &)> onSpeak;

    QStringList voiceNames() override { return names; }
    bool selectVoice(int position) override;
    bool setRate(int rate) override;
    bool speakAsync(const QString &text) override;
    bool speakSync(const QString &text) override;

    // Ends the oldest pending stream, as the engine does when it has played.
    void finishStream();
    // Ends streams until none is pending (new ones queued meanwhile too).
    void finishAll();

    // Makes ProgramVoice::create() hand out recording voices; the last one
    // made is kept in `last`.
    static void install();
    static RecordingVoice *last;

private:
    int m_streams = 0;
};
