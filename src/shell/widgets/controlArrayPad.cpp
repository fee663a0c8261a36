// SPDX-License-Identifier: GPL-3.0-or-later
#include "controlArrayPad.h"

#include "accessiblePad.h"

#include <QPaintEvent>
#include <QPainter>

// Keeps a control array's cells as rectangles relative to the pad, with the colour of each under
// the same index. The constructor lays them out through setCellGeometries(), which also serves to
// move them later. changeBackColor() stores a colour and asks for a repaint of that one cell.
ControlArrayPad::ControlArrayPad(const std::vector<QRect> &geometries, const std::vector<quint32> &colors,
                                 QWidget *parent)
    : QWidget(parent)
    , m_colors(colors)
{
    AccessiblePad::install();
    setCellGeometries(geometries);
    // Qt no longer erases the background before a paint event, so the painting must cover the gaps
    // as well.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void ControlArrayPad::setCellGeometries(const std::vector<QRect> &geometries)
{
    QRect bounds;
    for (const QRect &r : geometries)
        bounds |= r;
    m_rects.clear();
    m_rects.reserve(geometries.size());
    // Cells at x 100 and 140 give bounds that start at 100, so they are stored at 0 and 40.
    for (const QRect &r : geometries)
        m_rects.push_back(r.translated(-bounds.topLeft()));
    setGeometry(bounds);
    update();
}

int ControlArrayPad::cellAt(const QPoint &point) const
{
    for (int i = 0; i < count(); ++i)
        if (cellRect(i).contains(point))
            return i;
    return -1;
}

bool ControlArrayPad::changeBackColor(int index, quint32 color)
{
    quint32 &stored = m_colors[size_t(index)];
    if (stored == color)
        return false;
    stored = color;
    update(cellRect(index));
    return true;
}

void ControlArrayPad::paintGaps(QPainter &p, const QPaintEvent *event) const
{
    // The painter keeps to the region asked for; the copies are drawn over.
    p.fillRect(event->rect(), palette().brush(backgroundRole()));
}
