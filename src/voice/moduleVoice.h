// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "speechVoice.h"

#include <memory>

// The program's voice: it loads the voice module and opens the engine's
// voice when it is first used, not when it is made, and forwards to it.
// While the module or the engine cannot be started, every operation raises
// that error and fails; it is tried again at the next.
class ModuleVoice : public SpeechVoice
{
    Q_OBJECT

public:
    ModuleVoice();
    ~ModuleVoice() override;

    QStringList voiceNames() override;
    bool selectVoice(int position) override;
    bool setRate(int rate) override;
    bool speakAsync(const QString &text) override;
    bool speakSync(const QString &text) override;

private:
    SpeechVoice *engine();

    std::unique_ptr<SpeechVoice> m_engine;
};
