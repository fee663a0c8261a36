// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Internals of the module's espeak-ng voice: shared by its classes, its
// tests and benchmarks, never by the program's side, which sees the module
// through moduleVoice.h only.

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <functional>

// Run-time error numbers the espeak-ng voice fails with (the program
// raises them as they are).
namespace VoiceError {
enum : int {
    InvalidArgument = 5,        // selectVoice: no voice at that position
    InvalidPropertyValue = 380, // setRate: rate outside -10..10
    EngineUnavailable = 429,    // espeak-ng could not be started (e.g. no voice data)
    NoOutputDevice = 1001,      // no sound server can be reached
    OutputOpenFailed = 1003,    // the server refused the voice's stream
    SynthesisFailed = 1004,     // espeak-ng could not synthesise the text with this voice
    PlaybackFailed = 1005,      // the server went away, or stopped answering, while playing
};
}

// The lowest and highest rate setRate() takes; 0 is espeak-ng's normal pace.
constexpr int SlowestRate = -10;
constexpr int FastestRate = 10;

// espeak-ng's speed in words a minute for a rate of SlowestRate..FastestRate:
// SlowestRate is espeak-ng's minimum (80), 0 its normal (175) and FastestRate
// one below its maximum (449), evenly spaced in between on each side. Every
// step up is faster. Rates outside are clamped.
int espeakWordsPerMinute(int rate);

namespace VoiceTiming {
// A server that has not answered a timing request this long has stopped:
// the text in hand fails and the connection is made anew.
constexpr qint64 StallUs = 700'000;
// How often the server is asked for its timing while a text is played and
// its end is not yet near.
constexpr qint64 LivenessUs = 200'000;
// A connection or a stream still being set up after this long has stalled.
constexpr qint64 SetupLimitUs = 2'000'000;
// A server that went away is looked for again this often.
constexpr qint64 RetryUs = 250'000;
// A text handed over while the connection is being made waits this long
// for it before it fails.
constexpr qint64 ConnectWaitUs = 1'000'000;
// What the server keeps of a stream ahead of what is heard: short, so that
// the played position stays close to what has been heard.
constexpr qint64 TargetLatencyUs = 60'000;
// The voice's own guard, should the audio thread itself not answer: beyond
// the audio thread's bounds above, so it never fires while that one works.
constexpr qint64 StartGuardMs = 3'000;
constexpr qint64 EndGuardMs = 3'000;
constexpr int GuardIntervalMs = 100;
} // namespace VoiceTiming

// speakSync texts are not numbered.
constexpr int UnnumberedStream = 0;

// One text as handed to its voice's synthesis worker, and from there, with
// its samples, to the audio thread.
struct SpeechJob
{
    quint64 ticket = 0;
    int streamNumber = 0;
    QString text;
    QByteArray voiceIdentifier; // empty: espeak-ng's default voice
    int wordsPerMinute = 0;
    // Set by the synthesis worker: 16-bit mono samples, or why there are none.
    QByteArray samples;
    QString synthesisFailure;
    // Called on the audio thread the moment the text's first samples are
    // handed to the server. For measurements.
    std::function<void(int streamNumber)> audioHandedHook;
    // Called on the audio thread as the text is ended, with how long after
    // its last sample was heard by the stream's played position.
    std::function<void(int streamNumber, qint64 lateUs)> audioEndedHook;
};
