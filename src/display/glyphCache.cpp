// SPDX-License-Identifier: GPL-3.0-or-later
#include "glyphCache.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>

#include <algorithm>
#include <array>
#include <cmath>

// Turns characters of one font into cropped coverage masks, then draws text by colouring those
// masks and copying them into place. Drawing, measuring and preparing go through size(), which
// keeps the metrics and masks of each point size, and glyph() adds a character's mask the first
// time it is asked for. Both hand out references into hashes, so a reference holds only until
// something is inserted into the same hash or the cache is cleared.
GlyphCache::GlyphCache(const QFont &font)
    : m_font(font)
{ }

void GlyphCache::clear()
{
    m_sizes.clear();
    m_tinted = QImage();
}

// 12.5 points at 96 dpi gives the key 1250 * 1000 + 96 = 1250096, so a resolution below 1000
// cannot run into the next size. Sizes that round to the same hundredth share one entry, with the
// metrics of whichever came first.
GlyphCache::Size &GlyphCache::size(const QPaintDevice *device, double points)
{
    // Sizes in whole hundredths of a point, per device resolution.
    const qint64 key = qint64(std::llround(points * 100)) * 1000 + device->logicalDpiY();
    auto it = m_sizes.find(key);
    if (it != m_sizes.end())
        return *it;
    Size s;
    s.font = m_font;
    s.font.setPointSizeF(points);
    const QFontMetricsF metrics(s.font, device);
    // In a monospaced font one character's advance serves for all of them.
    s.advance = metrics.horizontalAdvance(QLatin1Char('0'));
    s.lineSpacing = metrics.lineSpacing();
    s.ascent = metrics.ascent();
    // Room for the parts of a bold glyph that reach past its cell.
    s.pad = int(std::ceil(s.advance * 0.15));
    return *m_sizes.insert(key, s);
}

double GlyphCache::advance(const QPaintDevice *device, double points)
{
    return size(device, points).advance;
}

double GlyphCache::lineSpacing(const QPaintDevice *device, double points)
{
    return size(device, points).lineSpacing;
}

GlyphCache::Glyph &GlyphCache::glyph(Size &size, QChar c, qreal devicePixelRatio)
{
    auto it = size.masks.find(c);
    if (it != size.masks.end())
        return *it;
    // Rounded up so that a fractional cell does not lose its last column or row: an advance of
    // 10.4 with a pad of 2 on each side at ratio 1.5 is 21.6, so 22 pixels.
    const QSize pixels(int(std::ceil((size.advance + 2 * size.pad) * devicePixelRatio)),
                       int(std::ceil(size.lineSpacing * devicePixelRatio)));
    QImage image(pixels, QImage::Format_Alpha8);
    // With the ratio set on the image the painter works in logical units, so the pad and ascent
    // below are not scaled by hand.
    image.setDevicePixelRatio(devicePixelRatio);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setFont(size.font);
    p.setPen(Qt::black);
    p.drawText(QPointF(size.pad, size.ascent), QString(c));
    p.end();
    // Only the ink is kept: most of a large cell is empty.
    int left = image.width(), right = -1, top = image.height(), bottom = -1;
    for (int y = 0; y < image.height(); ++y) {
        const uchar *line = image.constScanLine(y);
        for (int x = 0; x < pixels.width(); ++x) {
            // Any coverage at all counts as ink, so the faint antialiased edges survive the crop.
            if (line[x] != 0) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    const QRect ink(QPoint(left, top), QPoint(right, bottom));
    Glyph g;
    // A blank glyph leaves right and bottom at -1, which makes the rectangle empty. It is still
    // stored, with a null mask, so it is not traced again.
    if (!ink.isEmpty()) {
        g.mask = image.copy(ink);
        g.offset = ink.topLeft();
    }
    return *size.masks.insert(c, g);
}

std::pair<double, double> GlyphCache::inkRows(const QPaintDevice *device, double points)
{
    Size &s = size(device, points);
    const double ratio = device->devicePixelRatioF();
    double top = s.lineSpacing;
    double bottom = 0;
    for (const Glyph &g : std::as_const(s.masks)) {
        if (g.mask.isNull())
            continue;
        // Offsets are in device pixels and the result is in logical units. At ratio 2, an offset
        // of 9 and a height of 30 give 4.5 to 19.5, widened to 4 and 20 on return.
        top = std::min(top, g.offset.y() / ratio);
        bottom = std::max(bottom, (g.offset.y() + g.mask.height()) / ratio);
    }
    // No inked glyph has been made at this size yet, so the whole cell is reported.
    if (bottom <= top)
        return {0, s.lineSpacing};
    return {std::floor(top), std::ceil(bottom)};
}

void GlyphCache::prepare(const QPaintDevice *device, double points, const QString &characters)
{
    Size &s = size(device, points);
    for (QChar c : characters)
        glyph(s, c, device->devicePixelRatioF());
}

// The output must be a 32-bit image at least as large as the mask; only the mask's area is
// written, from the top left. The colour's own alpha is ignored, as coverage takes its place.
void GlyphCache::tint(const QImage &mask, QImage &out, QRgb color)
{
    std::array<QRgb, 256> shades;
    // One table entry per coverage value spares a multiplication at each pixel: pure red at
    // coverage 128 becomes red 128, alpha 128.
    for (uint a = 0; a < 256; ++a)
        shades[a] = qPremultiply(qRgba(qRed(color), qGreen(color), qBlue(color), int(a)));
    const int width = mask.width();
    for (int y = 0; y < mask.height(); ++y) {
        const uchar *coverage = mask.constScanLine(y);
        auto *line = reinterpret_cast<QRgb *>(out.scanLine(y));
        for (int x = 0; x < width; ++x)
            line[x] = shades[coverage[x]];
    }
}

void GlyphCache::draw(QPainter &painter, const QPaintDevice *device, double points, const QPointF &origin,
                      const QString &line, const QColor &color, const QRectF &within)
{
    Size &s = size(device, points);
    const qreal ratio = device->devicePixelRatioF();
    const QRgb rgb = color.rgb();
    for (int i = 0; i < line.size(); ++i) {
        const QChar c = line.at(i);
        if (c.isSpace())
            continue;
        Glyph &g = glyph(s, c, ratio);
        const QImage &m = g.mask;
        if (m.isNull())
            continue;
        // The index counts skipped spaces too, so later characters keep their columns. The pad is
        // taken off because the mask's offset includes it.
        const QPointF cell(origin.x() + i * s.advance - s.pad, origin.y());
        const QPointF at = cell + QPointF(g.offset) / ratio;
        // A glyph the paint does not reach is neither tinted nor copied.
        if (within.isValid() && !within.intersects(QRectF(at, QSizeF(m.width() / ratio, m.height() / ratio))))
            continue;
        // A small glyph keeps its colours; a large one is tinted afresh each
        // time, so its colours do not take four bytes a pixel each.
        const QImage *picture = nullptr;
        if (m.width() * m.height() <= keptTintPixels) {
            // A colour not used before yields a null image here, which marks it as still to be
            // tinted.
            QImage &kept = g.tints[rgb];
            if (kept.isNull()) {
                kept = QImage(m.size(), QImage::Format_ARGB32_Premultiplied);
                tint(m, kept, rgb);
            }
            picture = &kept;
        } else {
            // The shared picture only grows, in each direction separately: 100 x 80 followed by a
            // 70 x 120 glyph becomes 100 x 120.
            if (m_tinted.width() < m.width() || m_tinted.height() < m.height())
                m_tinted = QImage(m.size().expandedTo(m_tinted.size()), QImage::Format_ARGB32_Premultiplied);
            tint(m, m_tinted, rgb);
            picture = &m_tinted;
        }
        // The shared picture may be larger than this glyph and hold remains of earlier ones, so
        // only the glyph's own part is copied.
        const QRect area(QPoint(0, 0), m.size());
        // At whole pixels, so the image is copied rather than resampled.
        if (ratio == 1.0) {
            painter.drawImage(QPoint(qRound(cell.x()), qRound(cell.y())) + g.offset, *picture, area);
        } else {
            painter.drawImage(QRectF(at, QSizeF(m.width() / ratio, m.height() / ratio)), *picture, area);
        }
    }
}
