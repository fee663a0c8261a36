// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

// What the voice module offers the program, and all it takes from it: a
// plain interface of virtual functions and plain structs, so that the module
// links nothing from the executable. No QObject, signal or event crosses
// between them; texts and names cross as Qt Core's QString and QStringList,
// which both sides take from the one Qt Core library of the process. That
// holds because the program loads only a module built with its own Qt,
// compiler and these very headers (moduleAbi.h). The module holds the
// speech engine and the sound output; the program loads it the first time a
// voice is needed, so that starting the program loads neither.

// Why an operation failed: a run-time error's number and description.
struct VoiceFailure
{
    int number = 0;
    QString description;
};

// Hears how the texts of the module's voice end, on the thread that opened
// the voice (the GUI thread).
class ModuleVoiceListener
{
public:
    // The text numbered streamNumber (1, 2, ... per voice) has played.
    virtual void textEnded(int streamNumber) = 0;
    // It could not be played.
    virtual void textFailed(int streamNumber, int errorNumber, const QString &description) = 0;

protected:
    ~ModuleVoiceListener() = default;
};

// One voice of the module, called on the thread that opened it. Every
// failing operation returns false with the failure told; its listener hears
// of each text that speakAsync() took, once, in the order they were taken,
// for as long as the voice lives: texts still queued when it is destroyed
// are told nothing.
class ModuleVoice
{
public:
    virtual ~ModuleVoice() = default;

    // Display names of the installed voices, in the same order at every call.
    virtual QStringList voiceNames() = 0;
    // Later texts are spoken with the voice at this position of voiceNames().
    virtual bool selectVoice(int position, VoiceFailure *failure) = 0;
    // -10 slowest, 0 normal, 10 fastest.
    virtual bool setRate(int rate, VoiceFailure *failure) = 0;
    // Queues the text behind whatever is still being said and returns at once.
    virtual bool speakAsync(const QString &text, VoiceFailure *failure) = 0;
    // Returns when the text has been said; takes no stream number and tells
    // the listener nothing.
    virtual bool speakSync(const QString &text, VoiceFailure *failure) = 0;
};

// The module's entry points. Open: a new voice that tells listener of its
// texts, or null with the failure told; on the GUI thread. Prepare: starts
// the engine, on any thread, so that the first open finds it started (what
// fails is told by open).
extern "C" {
using KalvexOpenModuleVoice = ModuleVoice *(*)(ModuleVoiceListener *listener, VoiceFailure *failure);
using KalvexPrepareVoiceModule = void (*)();
}
#define KALVEX_VOICE_ENTRY "kalvexOpenModuleVoice"
#define KALVEX_VOICE_PREPARE_ENTRY "kalvexPrepareVoiceModule"
#define KALVEX_VOICE_MODULE "libkalvex_voice.so"
