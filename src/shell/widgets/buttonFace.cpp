// SPDX-License-Identifier: GPL-3.0-or-later
#include "buttonFace.h"

#include "colors.h"

#include <QCoreApplication>
#include <QGlyphRun>
#include <QPainter>
#include <QRawFont>
#include <QStyle>
#include <QStyleOptionButton>
#include <QWidget>

#include <array>
#include <optional>

namespace {

// The glyphs of the ten digits in one font, with their advances: a caption
// of digits is placed from them directly. A number's caption is a single
// run of one script with no kerning between digits, so the toolkit's own
// layout would place each digit at the sum of the advances before it, just
// as here, after shaping the text anew for each of the 75 buttons. Only a
// fully hinted font is placed so (the program's always are): its advances
// and metrics are whole pixels, and the centring comes out as the layout's
// to the pixel, where at fractions of a pixel the two could round apart.
class DigitGlyphs
{
public:
    explicit DigitGlyphs(const QFont &font)
        : m_font(font)
        , m_raw(QRawFont::fromFont(font))
    {
        if (font.hintingPreference() != QFont::PreferFullHinting)
            return;
        const QList<quint32> glyphs = m_raw.glyphIndexesForString(QStringLiteral("0123456789"));
        const QList<QPointF> advances = m_raw.advancesForGlyphIndexes(glyphs);
        if (glyphs.size() != 10 || advances.size() != 10 || glyphs.contains(0u))
            return;
        for (int d = 0; d < 10; ++d) {
            m_glyphs[d] = glyphs[d];
            m_advances[d] = advances[d].x();
        }
        m_usable = true;
    }

    bool isFor(const QFont &font) const { return m_font == font; }

    // Draws `caption` centred in `rect` as QPainter::drawText would, or
    // returns false (drawing nothing) when it is not digits only.
    bool draw(QPainter &p, const QRectF &rect, const QString &caption) const
    {
        if (!m_usable || caption.isEmpty())
            return false;
        QList<quint32> glyphs;
        QList<QPointF> positions;
        qreal width = 0;
        for (QChar c : caption) {
            if (c < u'0' || c > u'9')
                return false;
            const int d = c.unicode() - u'0';
            glyphs.append(m_glyphs[d]);
            positions.append(QPointF(width, 0));
            width += m_advances[d];
        }
        QGlyphRun run;
        run.setRawFont(m_raw);
        run.setGlyphIndexes(glyphs);
        run.setPositions(positions);
        const qreal height = m_raw.ascent() + m_raw.descent();
        p.drawGlyphRun(
            QPointF(rect.x() + (rect.width() - width) / 2, rect.y() + (rect.height() - height) / 2 + m_raw.ascent()),
            run);
        return true;
    }

private:
    QFont m_font;
    QRawFont m_raw;
    bool m_usable = false;
    std::array<quint32, 10> m_glyphs {};
    std::array<qreal, 10> m_advances {};
};

// The 75 number buttons share one font, so one table serves them all. It
// holds a font of the toolkit, so it goes when the application does, before
// the toolkit's fonts are shut down.
std::optional<DigitGlyphs> sharedDigits;

void drawCaption(QPainter &p, const QRect &rect, const QString &caption)
{
    if (!sharedDigits || !sharedDigits->isFor(p.font())) {
        if (!sharedDigits)
            qAddPostRoutine([] { sharedDigits.reset(); });
        sharedDigits.emplace(p.font());
    }
    if (!sharedDigits->draw(p, rect, caption))
        p.drawText(rect, Qt::AlignCenter, caption);
}

} // namespace

void paintButtonFace(QPainter &p, const ButtonFace &face, const QWidget *widget)
{
    // Drawn by hand so that the fill is exactly the written colour on every
    // style; the style's gradients would blur button face and shadow together.
    const QPalette &palette = widget->palette();
    const QRect &r = face.rect;
    p.fillRect(r, Colors::toQColor(face.backColor, palette));

    // The lower and right edges are drawn last and take the corners.
    const QColor light = palette.color(QPalette::Light);
    const QColor dark = palette.color(QPalette::Shadow);
    const QColor &upper = face.down ? dark : light;
    const QColor &lower = face.down ? light : dark;
    p.fillRect(QRect(r.left(), r.top(), r.width(), 1), upper);
    p.fillRect(QRect(r.left(), r.top(), 1, r.height()), upper);
    p.fillRect(QRect(r.left(), r.bottom(), r.width(), 1), lower);
    p.fillRect(QRect(r.right(), r.top(), 1, r.height()), lower);

    p.setPen(palette.color(widget->isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
    drawCaption(p, r.translated(face.down ? 1 : 0, face.down ? 1 : 0), face.caption);

    if (face.focused && widget->hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(widget);
        focus.rect = r.adjusted(3, 3, -3, -3);
        widget->style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &p, widget);
    }
}
