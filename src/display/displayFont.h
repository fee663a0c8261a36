// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "displayFit.h"

#include <QFont>

class QPaintDevice;

// The players' display's one font, bold and monospaced, as it is painted.
namespace DisplayFont {

QFont at(double points);

// Its measures on the device, for the layout.
DisplayFit::FontMeasures measures(const QPaintDevice *device);

} // namespace DisplayFont
