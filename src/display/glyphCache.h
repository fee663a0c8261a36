// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QFont>
#include <QHash>
#include <QImage>
#include <QPointF>

#include <utility>

class QPainter;
class QPaintDevice;

// Draws lines of a monospaced font from glyph masks made once per character
// and size. Above 64 pixels the painter traces every glyph from its outline
// at each paint, which costs milliseconds for the display's large numbers;
// a mask is traced once, then tinted and copied. Masks keep one byte a pixel;
// small glyphs keep their tinted pictures too.
class GlyphCache
{
public:
    // The font's family and weight; sizes come with each line.
    explicit GlyphCache(const QFont &font);

    // One line, its first character's cell at `origin` (top left; cells are
    // the font's advance wide and its line spacing high). Glyphs that fall
    // outside `within` (where it is valid) are left out.
    void draw(QPainter &painter, const QPaintDevice *device, double points, const QPointF &origin, const QString &line,
              const QColor &color, const QRectF &within = QRectF());

    // The rows of a cell that the ink of the glyphs made so far at that
    // size reaches, from the cell's top.
    std::pair<double, double> inkRows(const QPaintDevice *device, double points);

    // Makes the masks of these characters now, so that the first line that
    // needs them is drawn as fast as the next.
    void prepare(const QPaintDevice *device, double points, const QString &characters);

    // The width and height of a character's cell at that size.
    double advance(const QPaintDevice *device, double points);
    double lineSpacing(const QPaintDevice *device, double points);

    void clear();

private:
    // A glyph's mask, cut to its ink, and where it stands in its cell (in
    // device pixels, the pad included).
    struct Glyph
    {
        QImage mask;
        QPoint offset;
        // The glyph in each colour it was drawn in, for small glyphs.
        QHash<QRgb, QImage> tints;
    };
    // Glyphs up to this many pixels keep their colours.
    static constexpr int keptTintPixels = 64 * 64;
    static void tint(const QImage &mask, QImage &out, QRgb color);
    struct Size
    {
        QFont font;
        double advance = 0;
        double lineSpacing = 0;
        double ascent = 0;
        int pad = 0;
        QHash<QChar, Glyph> masks;
    };
    Size &size(const QPaintDevice *device, double points);
    Glyph &glyph(Size &size, QChar c, qreal devicePixelRatio);

    QFont m_font;
    QHash<qint64, Size> m_sizes;
    // The tinted glyph, made again for each character drawn.
    QImage m_tinted;
};
