// SPDX-License-Identifier: GPL-3.0-or-later
#include "recordingVoice.h"
#include "testHooks.h"

#include "shell/errors/runTimeError.h"

// Texts given to speakAsync wait in pending until finishStream removes the oldest and emits
// endStream, while speakSync only logs its text.
RecordingVoice *RecordingVoice::last = nullptr;

bool RecordingVoice::selectVoice(int position)
{
    // With the two default names, 0 and 1 pass; 2 raises error 5 and is not recorded.
    if (position < 0 || position >= names.size()) {
        Err::Raise(5, QStringLiteral("Invalid procedure call or argument"));
        return false;
    }
    selections.append(position);
    return true;
}

bool RecordingVoice::setRate(int rate)
{
    rates.append(rate);
    return true;
}

bool RecordingVoice::speakAsync(const QString &text)
{
    if (failSpeak) {
        Err::Raise(1001, QStringLiteral("No audio output device"));
        return false;
    }
    if (onSpeak)
        onSpeak(text);
    spoken.append(text);
    pending.append(text);
    return true;
}

bool RecordingVoice::speakSync(const QString &text)
{
    spokenSync.append(text);
    return true;
}

void RecordingVoice::finishStream()
{
    if (pending.isEmpty())
        return;
    // Removed before the signal, so a directly connected slot sees the text gone and may queue
    // another. Stream numbers start at 1.
    pending.removeFirst();
    emit endStream(++m_streams);
}

void RecordingVoice::finishAll()
{
    while (!pending.isEmpty())
        finishStream();
}

void RecordingVoice::install()
{
    TestHooks::setVoiceFactory([] {
        auto voice = std::make_unique<RecordingVoice>();
        // Not an owner: the pointer holds only while the factory's caller keeps the voice alive.
        last = voice.get();
        return std::unique_ptr<ProgramVoice>(std::move(voice));
    });
}
