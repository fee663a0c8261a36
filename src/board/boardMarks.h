// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "callRegister.h"

#include <QString>
#include <QtGlobal>

// What a number's two marks in the register mean: a genuine call, and the
// shading of the chosen pattern. Only a call is a call. Shading takes a
// number out of the draw and greys it on the players' boards; it is never
// counted, never shown red and never read out as called, and a number may
// carry both marks.
//
// | called | shaded | drawable | button        | players' boards | checked | description   |
// |--------|--------|----------|---------------|-----------------|---------|---------------|
// | no     | no     | yes      | button face   | black           | no      |               |
// | no     | yes    | no       | light grey    | light grey      | no      | "not in play" |
// | yes    | no     | no       | button shadow | red             | yes     |               |
// | yes    | yes    | no       | button shadow | red             | yes     |               |
namespace BoardMarks {

// Neither called nor shaded: a random or automatic draw may pick it.
bool drawable(const CallRegister &marks, int number);
// Called or shaded: a click on its button asks before the marks come off.
bool marked(const CallRegister &marks, int number);

// Colours, 0x00BBGGRR or a system colour.
quint32 buttonColour(const CallRegister &marks, int number);
quint32 boardColour(const CallRegister &marks, int number);

// What a screen reader hears of its button besides the name: checked for a
// genuine call alone, and "not in play" for a number shaded but not called.
bool checked(const CallRegister &marks, int number);
QString description(const CallRegister &marks, int number);

} // namespace BoardMarks
