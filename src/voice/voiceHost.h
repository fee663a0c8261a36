// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the spoken calls ask of the window around them and of automatic
// drawing: whether the program has ended, and whether the call being made
// is an automatic draw's.
class VoiceHost
{
public:
    virtual bool ended() const = 0;
    virtual bool autoDrawing() const = 0;

protected:
    ~VoiceHost() = default;
};
