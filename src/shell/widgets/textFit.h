// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>
#include <QSizeF>
#include <QStringList>

class QPaintDevice;
class QTextEdit;

// Whether a text is drawn whole in the room its control gives it, and the
// size at which it is. A line is whole when its advance lies within the
// room's width and its capitals and digits (its ascent) within the height;
// the large views show capitals and digits only, so their descent may fall
// below the room.
namespace TextFit {

// The room of a text view: inside its frame, less the document's margin.
QSizeF room(const QTextEdit *view);

// The height `rows` lines of the font take: every line but the last at its
// spacing, the last to its baseline.
double rowsHeight(const QFont &font, int rows, const QPaintDevice *device);

// Whether every one of `lines` fits on one line of its own in `room`, and
// `rows` lines of the font within its height.
bool fits(const QFont &font, const QStringList &lines, QSizeF room, int rows, const QPaintDevice *device);

// The size in points, no larger than `points` and to a hundredth, at which
// fits() holds for the font: `points` itself when it fits there.
double points(QFont font, double points, const QStringList &lines, QSizeF room, int rows, const QPaintDevice *device);

// The smallest size in points, to a hundredth, at which the font's capitals
// are at least `pixels` high.
double pointsForCapHeight(QFont font, double pixels, const QPaintDevice *device);

} // namespace TextFit
