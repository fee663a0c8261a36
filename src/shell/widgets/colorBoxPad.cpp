// SPDX-License-Identifier: GPL-3.0-or-later
#include "colorBoxPad.h"

#include "colors.h"

#include <QFrame>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>

ColorBoxPad::ColorBoxPad(std::vector<Copy> copies, int frameStyle, int lineWidth, QWidget *parent)
    : QWidget(parent)
    , m_frameStyle(frameStyle)
    , m_lineWidth(lineWidth)
{
    CopiesAccessible::install("ColorBoxPad");
    QRect bounds;
    for (const Copy &c : copies)
        bounds |= c.geometry;
    m_cells.reserve(copies.size());
    for (Copy &c : copies)
        m_cells.push_back({c.geometry.translated(-bounds.topLeft()), c.backColor, std::move(c.place)});
    setGeometry(bounds);
    // A copy that changes repaints itself alone, not what lies behind the
    // pad: the pad paints the gaps between its copies itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::NoFocus);
}

void ColorBoxPad::setBackColor(int index, quint32 color)
{
    Cell &cell = m_cells[size_t(index)];
    if (cell.backColor == color)
        return;
    cell.backColor = color;
    update(cell.rect);
    if (QAccessible::isActive()) {
        QAccessibleEvent event(this, QAccessible::NameChanged);
        event.setChild(index);
        QAccessible::updateAccessibility(&event);
    }
}

QString ColorBoxPad::accessibleName(int index) const
{
    const Cell &cell = m_cells[size_t(index)];
    return cell.place + QStringLiteral(", ") + Colors::name(cell.backColor);
}

int ColorBoxPad::cellAt(const QPoint &point) const
{
    for (size_t i = 0; i < m_cells.size(); ++i)
        if (m_cells[i].rect.contains(point))
            return int(i);
    return -1;
}

void ColorBoxPad::paintEvent(QPaintEvent *event)
{
    QPainter p(this);
    // The gaps, as the widget behind would have filled them (the painter
    // keeps to the region asked for); the copies are drawn over.
    p.fillRect(event->rect(), palette().brush(backgroundRole()));
    // The frame as a QFrame of the same style draws it around its fill.
    QStyleOptionFrame frame;
    frame.initFrom(this);
    frame.frameShape = QFrame::Shape(m_frameStyle & QFrame::Shape_Mask);
    frame.lineWidth = m_lineWidth;
    frame.midLineWidth = 0;
    const int shadow = m_frameStyle & QFrame::Shadow_Mask;
    if (shadow == QFrame::Sunken)
        frame.state |= QStyle::State_Sunken;
    else if (shadow == QFrame::Raised)
        frame.state |= QStyle::State_Raised;
    for (const Cell &cell : m_cells) {
        if (!event->region().intersects(cell.rect))
            continue;
        p.fillRect(cell.rect, Colors::toQColor(cell.backColor, palette()));
        frame.rect = cell.rect;
        style()->drawControl(QStyle::CE_ShapedFrame, &frame, &p, this);
    }
}

void ColorBoxPad::mousePressEvent(QMouseEvent *event)
{
    m_pressed = event->button() == Qt::LeftButton ? cellAt(event->position().toPoint()) : -1;
    QWidget::mousePressEvent(event);
}

void ColorBoxPad::mouseReleaseEvent(QMouseEvent *event)
{
    const int pressed = m_pressed;
    m_pressed = -1;
    QWidget::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && pressed >= 0 && cellAt(event->position().toPoint()) == pressed)
        emit clicked(pressed);
}
