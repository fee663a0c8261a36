// SPDX-License-Identifier: GPL-3.0-or-later
#include "colorBoxPad.h"

#include "colors.h"

#include <QFrame>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFrame>

// Paints several colour boxes in one widget and turns a left press and release on the same box
// into a click with its index. The place texts run parallel by index to the rectangles and colours
// handed to the base class, and a box's spoken name joins its place with its current colour, so a
// colour change also announces a new name. The constructor moves the places out of the copies only
// after the base has taken its share.
ColorBoxPad::ColorBoxPad(std::vector<Cell> copies, int frameStyle, int lineWidth, QWidget *parent)
    : ControlArrayPad(geometriesOf(copies), colorsOf(copies), parent)
    , m_frameStyle(frameStyle)
    , m_lineWidth(lineWidth)
{
    for (Cell &c : copies)
        m_places.push_back(std::move(c.place));
    setFocusPolicy(Qt::NoFocus);
}

void ColorBoxPad::setBackColor(int index, quint32 color)
{
    if (changeBackColor(index, color) && QAccessible::isActive()) {
        QAccessibleEvent event(this, QAccessible::NameChanged);
        event.setChild(index);
        QAccessible::updateAccessibility(&event);
    }
}

QString ColorBoxPad::accessibleName(int index) const
{
    return m_places[size_t(index)] + QStringLiteral(", ") + Colors::name(backColor(index));
}

void ColorBoxPad::paintEvent(QPaintEvent *event)
{
    QPainter p(this);
    paintGaps(p, event);
    // The frame as a QFrame of the same style draws it around its fill.
    QStyleOptionFrame frame;
    frame.initFrom(this);
    // The style holds shape and shadow in one number: Panel | Sunken is 0x32, split into shape
    // 0x02 and shadow 0x30. A plain shadow sets neither state flag.
    frame.frameShape = QFrame::Shape(m_frameStyle & QFrame::Shape_Mask);
    frame.lineWidth = m_lineWidth;
    frame.midLineWidth = 0;
    const int shadow = m_frameStyle & QFrame::Shadow_Mask;
    if (shadow == QFrame::Sunken)
        frame.state |= QStyle::State_Sunken;
    else if (shadow == QFrame::Raised)
        frame.state |= QStyle::State_Raised;
    for (int i = 0; i < count(); ++i) {
        if (!event->region().intersects(cellRect(i)))
            continue;
        // The fill covers the whole cell, so the frame has to come after it.
        p.fillRect(cellRect(i), Colors::toQColor(backColor(i), palette()));
        frame.rect = cellRect(i);
        style()->drawControl(QStyle::CE_ShapedFrame, &frame, &p, this);
    }
}

void ColorBoxPad::mousePressEvent(QMouseEvent *event)
{
    // Pressing another button meanwhile forgets the box, so the left release that follows gives no
    // click.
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
