// SPDX-License-Identifier: GPL-3.0-or-later
#include "colorBox.h"

#include "colors.h"

#include <QMouseEvent>
#include <QPainter>

// Fills a framed box with one colour and turns a left-button release inside it into a click. The
// colour and the place both feed the accessible name, so either setter rebuilds it, and no name is
// set until a place is given. The colour is kept as written and resolved against the palette only
// when painting, so a system colour takes the palette of the moment.
ColorBox::ColorBox(QWidget *parent)
    : QFrame(parent)
    , m_backColor(Colors::Window)
{
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(1);
    // The fill covers the whole box, so a new colour repaints the box alone
    // and not the frame behind it.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void ColorBox::setBackColor(quint32 color)
{
    if (m_backColor == color)
        return;
    m_backColor = color;
    nameForScreenReaders();
    update();
}

void ColorBox::setPlaceName(const QString &place)
{
    m_place = place;
    nameForScreenReaders();
}

void ColorBox::nameForScreenReaders()
{
    if (m_place.isEmpty())
        return;
    setAccessibleName(nameFor(m_place, m_backColor));
}

QString ColorBox::nameFor(const QString &place, quint32 color)
{
    return place + QStringLiteral(", ") + Colors::name(color);
}

void ColorBox::paintEvent(QPaintEvent *event)
{
    {
        // The inner scope ends this painter before the base class opens its own on the same
        // widget; the frame then goes over the edges of the fill.
        QPainter p(this);
        p.fillRect(rect(), Colors::toQColor(m_backColor, palette()));
    }
    QFrame::paintEvent(event);
}

void ColorBox::mouseReleaseEvent(QMouseEvent *event)
{
    QFrame::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked();
}
