// SPDX-License-Identifier: GPL-3.0-or-later
#include "glyphCache.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPixmap>
#include <QVarLengthArray>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// The strips paintOver composes an area in are at most this many pixels (a
// line as wide as the screen at least): small enough to stay in the
// processor's cache between their composing and their copy.
constexpr int stripPixels = 64 * 1024;

// Each channel of a premultiplied pixel times a / 255, rounded as the
// toolkit's own blending rounds it, so that a glyph composed here over a
// pixel leaves it as the painter's source-over of the tinted glyph does.
quint32 byteMul(quint32 x, quint32 a)
{
    quint32 t = (x & 0xff00ffu) * a;
    t = ((t + ((t >> 8) & 0xff00ffu) + 0x800080u) >> 8) & 0xff00ffu;
    x = ((x >> 8) & 0xff00ffu) * a;
    x = (x + ((x >> 8) & 0xff00ffu) + 0x800080u) & 0xff00ff00u;
    return x | t;
}

// A run of pixels set to one value, four at a store where the processor
// allows: the compiler leaves a plain loop at one a store, and the large
// glyphs' runs and the ground under them are most of a call's pixels.
void fillPixels(quint32 *out, int count, quint32 value)
{
    // The white ground, the most of them, is one byte repeated: the C
    // library fills it with the widest stores the processor has.
    if ((value & 0xff) * 0x01010101u == value) {
        std::memset(out, int(value & 0xff), size_t(count) * sizeof(quint32));
        return;
    }
    int i = 0;
#if defined(__SSE2__)
    const __m128i four = _mm_set1_epi32(int(value));
    for (; i + 8 <= count; i += 8) {
        _mm_storeu_si128(reinterpret_cast<__m128i *>(out + i), four);
        _mm_storeu_si128(reinterpret_cast<__m128i *>(out + i + 4), four);
    }
    for (; i + 4 <= count; i += 4)
        _mm_storeu_si128(reinterpret_cast<__m128i *>(out + i), four);
#endif
    for (; i < count; ++i)
        out[i] = value;
}

// The colour at each cover, premultiplied, as a tinted glyph holds it.
std::array<QRgb, 256> shadesOf(QRgb color)
{
    std::array<QRgb, 256> shades;
    for (uint a = 0; a < 256; ++a)
        shades[a] = qPremultiply(qRgba(qRed(color), qGreen(color), qBlue(color), int(a)));
    return shades;
}

} // namespace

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
    m_strip = QImage();
    m_shades.clear();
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
    const QSize pixels(int(std::ceil((size.advance + 2 * size.pad) * devicePixelRatio)),
                       int(std::ceil(size.lineSpacing * devicePixelRatio)));
    QImage image(pixels, QImage::Format_Alpha8);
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
    if (!ink.isEmpty()) {
        g.mask = image.copy(ink);
        g.offset = ink.topLeft();
        findRuns(g);
    }
    return *size.masks.insert(c, g);
}

void GlyphCache::findRuns(Glyph &g)
{
    const int width = g.mask.width();
    g.rowFullRuns.reserve(size_t(g.mask.height()) + 1);
    g.rowPartials.reserve(size_t(g.mask.height()) + 1);
    for (int y = 0; y < g.mask.height(); ++y) {
        g.rowFullRuns.push_back(quint32(g.fullRuns.size()));
        g.rowPartials.push_back(quint32(g.partials.size()));
        const uchar *cover = g.mask.constScanLine(y);
        int x = 0;
        while (x < width) {
            if (cover[x] == 0) {
                ++x;
            } else if (cover[x] != 255) {
                g.partials.push_back(quint32(x) | (quint32(cover[x]) << 16));
                ++x;
            } else {
                const int start = x;
                while (x < width && cover[x] == 255)
                    ++x;
                g.fullRuns.push_back(quint32(start) | (quint32(x - start) << 16));
            }
        }
    }
    g.rowFullRuns.push_back(quint32(g.fullRuns.size()));
    g.rowPartials.push_back(quint32(g.partials.size()));
    g.fullRuns.shrink_to_fit();
    g.partials.shrink_to_fit();
}

QPoint GlyphCache::placeOf(const QPointF &cell, const Glyph &g)
{
    return QPoint(qRound(cell.x()), qRound(cell.y())) + g.offset;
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

void GlyphCache::tint(const QImage &mask, QImage &out, QRgb color)
{
    const std::array<QRgb, 256> shades = shadesOf(color);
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
        const QPointF cell(origin.x() + i * s.advance - s.pad, origin.y());
        const QPointF at = cell + QPointF(g.offset) / ratio;
        // A glyph the paint does not reach is neither tinted nor copied.
        if (within.isValid() && !within.intersects(QRectF(at, QSizeF(m.width() / ratio, m.height() / ratio))))
            continue;
        // A small glyph keeps its colours; a large one is tinted afresh each
        // time, so its colours do not take four bytes a pixel each.
        const QImage *picture = nullptr;
        if (m.width() * m.height() <= keptTintPixels) {
            QImage &kept = g.tints[rgb];
            if (kept.isNull()) {
                kept = QImage(m.size(), QImage::Format_ARGB32_Premultiplied);
                tint(m, kept, rgb);
            }
            picture = &kept;
        } else {
            if (m_tinted.width() < m.width() || m_tinted.height() < m.height())
                m_tinted = QImage(m.size().expandedTo(m_tinted.size()), QImage::Format_ARGB32_Premultiplied);
            tint(m, m_tinted, rgb);
            picture = &m_tinted;
        }
        const QRect area(QPoint(0, 0), m.size());
        // At whole pixels, so the image is copied rather than resampled.
        if (ratio == 1.0) {
            painter.drawImage(placeOf(cell, g), *picture, area);
        } else {
            painter.drawImage(QRectF(at, QSizeF(m.width() / ratio, m.height() / ratio)), *picture, area);
        }
    }
}

QRect GlyphCache::inkOf(const QPaintDevice *device, double points, const QPointF &origin, const QString &line,
                        const QRectF &within)
{
    Size &s = size(device, points);
    const qreal ratio = device->devicePixelRatioF();
    QRect ink;
    for (int i = 0; i < line.size(); ++i) {
        const QChar c = line.at(i);
        if (c.isSpace())
            continue;
        const Glyph &g = glyph(s, c, ratio);
        if (g.mask.isNull())
            continue;
        const QPointF cell(origin.x() + i * s.advance - s.pad, origin.y());
        const QRectF at(cell + QPointF(g.offset) / ratio, QSizeF(g.mask.width() / ratio, g.mask.height() / ratio));
        if (within.isValid() && !within.intersects(at))
            continue;
        // At whole pixels the glyph lands exactly there; otherwise it is
        // resampled, and may reach a pixel further.
        ink |= ratio == 1.0 ? QRect(placeOf(cell, g), g.mask.size()) : at.toAlignedRect().adjusted(-1, -1, 1, 1);
    }
    return within.isValid() ? ink & within.toAlignedRect() : ink;
}

template <class At>
void GlyphCache::compose(const QRect &rect, const Placed *placed, qsizetype count, const QRgb *shades, QRgb ground,
                         At at)
{
    const quint32 full = shades[255];
    const int left = rect.left();
    const int right = rect.left() + rect.width();
    for (int y = rect.top(); y < rect.top() + rect.height(); ++y)
        fillPixels(at(left, y), rect.width(), ground);
    // Glyph after glyph, as they are painted: where two overlap, the later
    // blends over the earlier.
    for (qsizetype i = 0; i < count; ++i) {
        const Placed &p = placed[i];
        if (!p.rect.intersects(rect))
            continue;
        const Glyph &g = *p.glyph;
        const int from = std::max(rect.top(), p.rect.top());
        const int to = std::min(rect.top() + rect.height(), p.rect.top() + p.rect.height());
        // Whether every pixel of the glyph's rows lies within the rect's
        // columns, as it mostly does: then none is tested.
        const bool across = p.rect.left() >= left && p.rect.left() + p.rect.width() <= right;
        for (int y = from; y < to; ++y) {
            const size_t row = size_t(y - p.rect.top());
            quint32 *out = at(left, y) - left + p.rect.left();
            for (quint32 k = g.rowFullRuns[row]; k < g.rowFullRuns[row + 1]; ++k) {
                const quint32 run = g.fullRuns[k];
                int first = int(run & 0xffff);
                int end = first + int(run >> 16);
                if (!across) {
                    first = std::max(first, left - p.rect.left());
                    end = std::min(end, right - p.rect.left());
                    if (first >= end)
                        continue;
                }
                fillPixels(out + first, end - first, full);
            }
            const quint32 *partial = g.partials.data() + g.rowPartials[row];
            const quint32 *partialsEnd = g.partials.data() + g.rowPartials[row + 1];
            if (across) {
                for (; partial != partialsEnd; ++partial) {
                    const uint a = *partial >> 16;
                    quint32 &pixel = out[*partial & 0xffff];
                    pixel = shades[a] + byteMul(pixel, 255 - a);
                }
            } else {
                for (; partial != partialsEnd; ++partial) {
                    const int x = int(*partial & 0xffff) + p.rect.left();
                    if (x < left || x >= right)
                        continue;
                    const uint a = *partial >> 16;
                    quint32 &pixel = out[*partial & 0xffff];
                    pixel = shades[a] + byteMul(pixel, 255 - a);
                }
            }
        }
    }
}

QImage *GlyphCache::directTarget(QPainter &painter, qreal ratio, QPoint &offset)
{
    if (!composes(painter, ratio) || painter.hasClipping())
        return nullptr;
    QPaintDevice *target = painter.paintEngine()->paintDevice();
    if (target->devType() != QInternal::Image)
        return nullptr;
    auto *image = static_cast<QImage *>(target);
    if (image->devicePixelRatio() != 1.0)
        return nullptr;
    const QTransform &t = painter.deviceTransform();
    offset = QPoint(int(t.dx()), int(t.dy()));
    return image;
}

bool GlyphCache::composes(QPainter &painter, qreal ratio)
{
    const QTransform &t = painter.deviceTransform();
    if (ratio != 1.0 || t.type() > QTransform::TxTranslate || t.dx() != std::round(t.dx())
        || t.dy() != std::round(t.dy()) || painter.opacity() != 1.0
        || painter.compositionMode() != QPainter::CompositionMode_SourceOver)
        return false;
    // The picture the painter writes to holds 32-bit pixels, which a
    // composed strip is copied into as it is; another would blend in its
    // own depth.
    const QPaintEngine *engine = painter.paintEngine();
    if (!engine || engine->type() != QPaintEngine::Raster || !engine->paintDevice())
        return false;
    const QPaintDevice *target = engine->paintDevice();
    if (target->devType() == QInternal::Image) {
        const QImage::Format format = static_cast<const QImage *>(target)->format();
        return format == QImage::Format_RGB32 || format == QImage::Format_ARGB32_Premultiplied;
    }
    return target->devType() == QInternal::Pixmap && static_cast<const QPixmap *>(target)->depth() == 32;
}

void GlyphCache::paintOver(QPainter &painter, const QPaintDevice *device, double points, const QPointF &origin,
                           const QString &line, const QColor &color, const QColor &ground, const QRect &area)
{
    if (area.isEmpty())
        return;
    const qreal ratio = device->devicePixelRatioF();
    if (!composes(painter, ratio)) {
        painter.fillRect(area, ground);
        draw(painter, device, points, origin, line, color, area);
        return;
    }
    Size &s = size(device, points);
    QVarLengthArray<Placed, 32> placed;
    for (int i = 0; i < line.size(); ++i) {
        const QChar c = line.at(i);
        if (c.isSpace())
            continue;
        const Glyph &g = glyph(s, c, ratio);
        const QRect rect(placeOf(QPointF(origin.x() + i * s.advance - s.pad, origin.y()), g), g.mask.size());
        if (!g.mask.isNull() && rect.intersects(area))
            placed.append({&g, rect});
    }
    // The few colours a display paints in keep their shades.
    auto kept = m_shades.find(color.rgb());
    if (kept == m_shades.end())
        kept = m_shades.insert(color.rgb(), shadesOf(color.rgb()));
    const std::array<QRgb, 256> &shades = *kept;
    const QRgb groundPixel = ground.rgb();

    // Straight into the painter's picture, where the paint may reach: each
    // pixel is written there once, and nothing is copied.
    QPoint offset;
    if (QImage *target = directTarget(painter, ratio, offset)) {
        const QPaintEngine *engine = painter.paintEngine();
        const QRegion clip = engine->systemClip().isEmpty() ? QRegion(target->rect()) : engine->systemClip();
        uchar *bits = target->bits();
        const qsizetype stride = target->bytesPerLine();
        const auto at = [bits, stride, offset](int x, int y) {
            return reinterpret_cast<quint32 *>(bits + (y + offset.y()) * stride) + (x + offset.x());
        };
        for (const QRect &r : clip.translated(-offset) & QRegion(area).intersected(target->rect().translated(-offset)))
            compose(r, placed.data(), placed.size(), shades.data(), groundPixel, at);
        return;
    }

    // Otherwise in strips, each copied in as the painter copies a picture.
    const int rowsPerStrip = std::clamp(stripPixels / area.width(), 1, area.height());
    if (m_strip.width() < area.width() || m_strip.height() < rowsPerStrip)
        m_strip = QImage(std::max(area.width(), m_strip.width()), std::max(rowsPerStrip, m_strip.height()),
                         QImage::Format_RGB32);
    uchar *bits = m_strip.bits();
    const qsizetype stride = m_strip.bytesPerLine();
    for (int top = area.top(); top <= area.bottom(); top += rowsPerStrip) {
        const QRect strip(area.left(), top, area.width(), std::min(rowsPerStrip, area.bottom() + 1 - top));
        const auto at = [bits, stride, strip](int x, int y) {
            return reinterpret_cast<quint32 *>(bits + (y - strip.top()) * stride) + (x - strip.left());
        };
        compose(strip, placed.data(), placed.size(), shades.data(), groundPixel, at);
        painter.drawImage(strip.topLeft(), m_strip, QRect(QPoint(0, 0), strip.size()));
    }
}
