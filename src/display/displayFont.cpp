// SPDX-License-Identifier: GPL-3.0-or-later
#include "displayFont.h"

#include "shell/widgets/fontFamilies.h"

#include <QFontMetricsF>
#include <QGuiApplication>

namespace DisplayFont {

namespace {

// The measures are taken at a large size, where rounding in the font engine
// weighs least.
constexpr double measuredPoints = 100;

} // namespace

QFont at(double points)
{
    QFont f(FontFamilies::installed(QStringLiteral("Courier New")));
    f.setStyleHint(QFont::Monospace);
    f.setBold(true);
    f.setPointSizeF(points);
    // Measured here as well as painted: it takes the application font's
    // hinting now, as a painter would, so the cells are measured with the
    // advances the glyphs are drawn with.
    return f.resolve(QGuiApplication::font());
}

DisplayFit::FontMeasures measures(const QPaintDevice *device)
{
    const QFontMetricsF metrics(at(measuredPoints), const_cast<QPaintDevice *>(device));
    DisplayFit::FontMeasures m;
    m.advancePerPoint = metrics.horizontalAdvance(QLatin1Char('0')) / measuredPoints;
    m.lineSpacingPerPoint = metrics.lineSpacing() / measuredPoints;
    return m;
}

} // namespace DisplayFont
