// SPDX-License-Identifier: GPL-3.0-or-later
#include "copiesPad.h"

#include <QPaintEvent>
#include <QPainter>

// Lays out copies of a control inside one widget and tracks their colours, with m_rects and
// m_colors sharing one index. Construction first registers the derived class's name for screen
// readers, then places the copies; afterwards changeBackColor() repaints single copies.
CopiesPad::CopiesPad(const std::vector<QRect> &geometries, const std::vector<quint32> &colors, const char *className,
                     QWidget *parent)
    : QWidget(parent)
    , m_colors(colors)
{
    CopiesAccessible::install(className);
    setCopyGeometries(geometries);
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void CopiesPad::setCopyGeometries(const std::vector<QRect> &geometries)
{
    QRect bounds;
    for (const QRect &r : geometries)
        bounds |= r;
    m_rects.clear();
    m_rects.reserve(geometries.size());
    for (const QRect &r : geometries)
        m_rects.push_back(r.translated(-bounds.topLeft()));
    setGeometry(bounds);
    // Needed even when the bounds stay the same, since copies may have moved within them and
    // setGeometry() would then repaint nothing.
    update();
}

int CopiesPad::cellAt(const QPoint &point) const
{
    // Where copies overlap, the one with the lowest index is found.
    for (size_t i = 0; i < m_rects.size(); ++i)
        if (m_rects[i].contains(point))
            return int(i);
    return -1;
}

bool CopiesPad::changeBackColor(int index, quint32 color)
{
    quint32 &stored = m_colors[size_t(index)];
    // Setting the colour a copy already has costs no repaint.
    if (stored == color)
        return false;
    stored = color;
    update(cellRect(index));
    return true;
}

void CopiesPad::paintGaps(QPainter &p, const QPaintEvent *event) const
{
    // The painter keeps to the region asked for; the copies are drawn over.
    p.fillRect(event->rect(), palette().brush(backgroundRole()));
}
