// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QtGlobal>

class QColor;
class QPalette;

// Colours are stored as 0x00BBGGRR (red in the lowest byte). Values with the
// top bit set name a system colour by its index in the low byte. The values
// need Qt Core alone, so the GUI-free rules can choose colours too.
namespace Colors {

constexpr quint32 Black = 0x000000;
constexpr quint32 White = 0xFFFFFF;
constexpr quint32 Red = 0x0000FF;
constexpr quint32 Blue = 0xFF0000;
// A number on the players' boards that a pattern has taken out of play: a
// light grey, far from the called red and from the black of a number still
// to come.
constexpr quint32 NotInPlay = 0xC8C8C8;
constexpr quint32 Window = 0x80000005;
constexpr quint32 ButtonFace = 0x8000000F;
constexpr quint32 ButtonShadow = 0x80000010;

QColor toQColor(quint32 value, const QPalette &palette);
// Against the application's palette.
QColor toQColor(quint32 value);

// The colour's name as a screen reader says it: "black", "white" and the
// other colours the program writes; others by their 0x00BBGGRR value.
QString name(quint32 value);

} // namespace Colors
