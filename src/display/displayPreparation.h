// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "displayFit.h"
#include "glyphCache.h"

#include <QSize>

class QPaintDevice;

// The players' display's layout and glyph masks for one screen, made
// before the display first opens (on a worker thread, after start-up), so
// that opening it costs no tracing of its large glyphs.
struct DisplayPreparation
{
    QSize size;
    int dpiX = 0;
    int dpiY = 0;
    qreal ratio = 1;
    DisplayFit::Layout layout;
    GlyphCache glyphs;

    // Made for a window of that size on a device of that resolution; on
    // any thread.
    static DisplayPreparation make(const QSize &size, int dpiX, int dpiY, qreal ratio);
    // What the display would make itself at this size on this device.
    bool suits(const QSize &windowSize, const QPaintDevice *device) const;
};

// Prepares the glyph masks of the layout's sizes on the device.
void prepareGlyphs(GlyphCache &glyphs, const QPaintDevice *device, const DisplayFit::Layout &layout);
