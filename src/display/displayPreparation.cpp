// SPDX-License-Identifier: GPL-3.0-or-later
#include "displayPreparation.h"

#include "displayFont.h"

#include <QImage>
#include <QPaintDevice>

#include <cmath>

namespace {

// A device of the display's resolution, to measure and trace on.
QImage deviceOf(int dpiX, int dpiY, qreal ratio)
{
    QImage device(1, 1, QImage::Format_ARGB32_Premultiplied);
    // QImage keeps its resolution in whole dots per metre, an inch being 0.0254 m: 96 dpi gives
    // 3779.5, rounded to 3780, which reads back as 96.
    device.setDotsPerMeterX(int(std::lround(dpiX / 0.0254)));
    device.setDotsPerMeterY(int(std::lround(dpiY / 0.0254)));
    device.setDevicePixelRatio(ratio);
    return device;
}

} // namespace

DisplayPreparation DisplayPreparation::make(const QSize &size, int dpiX, int dpiY, qreal ratio)
{
    const QImage device = deviceOf(dpiX, dpiY, ratio);
    DisplayPreparation p {size, dpiX, dpiY, ratio, {}, GlyphCache(DisplayFont::at(12))};
    // The device must answer as the window would, or the masks are not its own.
    if (device.logicalDpiX() != dpiX || device.logicalDpiY() != dpiY) {
        // An invalid size marks the preparation as unusable: suits() then returns false whatever
        // the window, and the layout and masks stay unmade.
        p.size = QSize();
        return p;
    }
    p.layout = DisplayFit::fit(size, DisplayFont::measures(&device));
    // The layout has to come first, since its point sizes decide which masks are made; measuring
    // and tracing share one device so that they agree.
    prepareGlyphs(p.glyphs, &device, p.layout);
    return p;
}

bool DisplayPreparation::suits(const QSize &windowSize, const QPaintDevice *device) const
{
    // The ratio must match exactly: a preparation made at 1.5 is refused at 1.25, even with the
    // same size and dpi.
    return size.isValid() && windowSize == size && device->logicalDpiX() == dpiX && device->logicalDpiY() == dpiY
        && device->devicePixelRatioF() == ratio;
}

void prepareGlyphs(GlyphCache &glyphs, const QPaintDevice *device, const DisplayFit::Layout &layout)
{
    const QString numbers = QStringLiteral("0123456789");
    const QString letters = QStringLiteral("BINGO");
    glyphs.prepare(device, layout.boardPoints, numbers + letters);
    glyphs.prepare(device, layout.current.points, numbers + letters);
    glyphs.prepare(device, layout.past.points, numbers + letters);
    glyphs.prepare(device, layout.count.points, numbers + QStringLiteral("Balls Cd:"));
}
