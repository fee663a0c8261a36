// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class SpeechVoice;

// The entry point of the voice module, the shared library that holds the
// speech engine and the sound output. It is loaded the first time a voice
// is needed, so that starting the program loads neither. Returns a new
// voice, or null with the error raised.
extern "C" {
using KalvexOpenVoice = SpeechVoice *(*)();
}
#define KALVEX_VOICE_ENTRY "kalvexOpenVoice"
#define KALVEX_VOICE_MODULE "libkalvex_voice.so"
