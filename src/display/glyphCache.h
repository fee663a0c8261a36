// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QFont>
#include <QHash>
#include <QImage>
#include <QPointF>

#include <array>
#include <utility>
#include <vector>

class QPainter;
class QPaintDevice;

// Draws lines of a monospaced font from glyph masks made once per character
// and size. Above 64 pixels the painter traces every glyph from its outline
// at each paint, which costs milliseconds for the display's large numbers;
// a mask is traced once, then tinted and copied, or composed with its line
// straight into the picture (see paintOver). Masks keep one byte a pixel;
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

    // Paints `area` (in the painter's pixels) whole: the ground, and over it
    // the glyphs of the line that reach into it, each pixel as draw() over a
    // fill of the ground would leave it. Where the painter draws at whole
    // pixels on a 32-bit picture in memory, the pixels are composed straight
    // into it from the glyphs' runs (where the painter clips, in strips of a
    // picture of its own, each copied in once): no large glyph is tinted and
    // then blended over a ground filled first.
    void paintOver(QPainter &painter, const QPaintDevice *device, double points, const QPointF &origin,
                   const QString &line, const QColor &color, const QColor &ground, const QRect &area);

    // The device pixels that the ink of the line's glyphs reaches, cut to
    // `within` where it is valid: nothing else is painted there.
    QRect inkOf(const QPaintDevice *device, double points, const QPointF &origin, const QString &line,
                const QRectF &within = QRectF());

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
        // The mask's inked pixels, row by row: its runs of full cover (the
        // first column in the low 16 bits, the length in the high), and its
        // pixels of partial cover one by one (the column in the low 16
        // bits, the cover above), each with where each row's entries start
        // (one more than rows).
        std::vector<quint32> fullRuns;
        std::vector<quint32> rowFullRuns;
        std::vector<quint32> partials;
        std::vector<quint32> rowPartials;
    };
    static void findRuns(Glyph &g);
    // A glyph placed on a line, where draw() would place it.
    struct Placed
    {
        const Glyph *glyph;
        QRect rect;
    };
    // Composes the ground and the glyphs of `rect` into the pixels that
    // `at(x, y)` points to for each row.
    template <class At>
    static void compose(const QRect &rect, const Placed *placed, qsizetype count, const QRgb *shades, QRgb ground,
                        At at);
    // Where paintOver may write its pixels: the picture the painter writes
    // to, with the offset from the painter's pixels to its own, when it is
    // a picture in memory with nothing the painter would do differently.
    static QImage *directTarget(QPainter &painter, qreal ratio, QPoint &offset);
    // Whether paintOver may compose its pixels itself and copy them in.
    static bool composes(QPainter &painter, qreal ratio);
    static QPoint placeOf(const QPointF &cell, const Glyph &g);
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
    // The strip of an area that paintOver composes before copying it.
    QImage m_strip;
    // Each colour paintOver painted in, at each cover.
    QHash<QRgb, std::array<QRgb, 256>> m_shades;
};
