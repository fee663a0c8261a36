// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "copiesAccessible.h"

#include <QWidget>

#include <vector>

class QPainter;
class QPaintEvent;

// The copies of a designed control that a control array makes at run time,
// drawn side by side in one widget (ColorButtonPad, ColorBoxPad) rather than
// as a widget each, which costs the start-up far more. The pad covers the
// copies' bounding rectangle, knows where each copy stands and what colour
// it shows, and paints the gaps between them as the widget behind would, so
// that a copy that changes repaints itself alone.
class CopiesPad : public QWidget, public AccessibleCopies
{
    Q_OBJECT

public:
    int count() const { return int(m_rects.size()); }
    // In the pad's own coordinates.
    QRect cellRect(int index) const { return m_rects[size_t(index)]; }
    // Places the copies anew, as many as there are, in the parent's
    // coordinates: the window laid out at another scale.
    void setCopyGeometries(const std::vector<QRect> &geometries);
    // The index of the copy at `point` (pad coordinates), or -1 between them.
    int cellAt(const QPoint &point) const;
    quint32 backColor(int index) const { return m_colors[size_t(index)]; }

    int copyCount() const override { return count(); }
    QRect copyRect(int index) const override { return cellRect(index); }
    int copyAt(const QPoint &point) const override { return cellAt(point); }

protected:
    // `geometries` in the parent's coordinates; `className` is the derived
    // class's, whose screen-reader interface the pad hands out.
    CopiesPad(const std::vector<QRect> &geometries, const std::vector<quint32> &colors, const char *className,
              QWidget *parent);

    // What the constructor takes from a derived pad's own description of
    // its copies (anything with a geometry and a backColor).
    template <class Copy> static std::vector<QRect> geometriesOf(const std::vector<Copy> &copies)
    {
        std::vector<QRect> geometries;
        for (const Copy &c : copies)
            geometries.push_back(c.geometry);
        return geometries;
    }
    template <class Copy> static std::vector<quint32> colorsOf(const std::vector<Copy> &copies)
    {
        std::vector<quint32> colors;
        for (const Copy &c : copies)
            colors.push_back(c.backColor);
        return colors;
    }

    // Whether the colour changed; a copy that changes is repainted.
    bool changeBackColor(int index, quint32 color);
    // The gaps in the region asked for, filled as the widget behind would.
    void paintGaps(QPainter &p, const QPaintEvent *event) const;

private:
    std::vector<QRect> m_rects;
    std::vector<quint32> m_colors;
};
