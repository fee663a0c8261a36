// SPDX-License-Identifier: GPL-3.0-or-later
#include "colorButton.h"

#include "colors.h"

#include <QPainter>
#include <QStyleOptionButton>

// Paints a push button in a given colour and ties its checked state to that colour. A click leaves
// the state alone because nextCheckState does nothing; setBackColor sets it, true for ButtonShadow
// and false for other colours. Painting goes by isDown, not by the checked state, so a marked
// button still looks raised until pressed.
ColorButton::ColorButton(const QString &caption, QWidget *parent)
    : QPushButton(caption, parent)
    , m_backColor(Colors::ButtonFace)
{
    setCheckable(true);
}

void ColorButton::setBackColor(quint32 color)
{
    if (m_backColor == color)
        return;
    m_backColor = color;
    setChecked(color == Colors::ButtonShadow);
    // Changing between two unmarked colours leaves the checked state as it was, so the repaint is
    // requested here.
    update();
}

void ColorButton::nextCheckState() { }

void ColorButton::paintEvent(QPaintEvent *)
{
    // Drawn by hand so that the fill is exactly the written colour on every
    // style; the style's gradients would blur button face and shadow together.
    QPainter p(this);
    const QRect r = rect();
    p.fillRect(r, Colors::toQColor(m_backColor, palette()));

    const bool down = isDown();
    const QColor light = palette().color(QPalette::Light);
    const QColor dark = palette().color(QPalette::Shadow);
    p.setPen(down ? dark : light);
    p.drawLine(r.topLeft(), r.topRight());
    p.drawLine(r.topLeft(), r.bottomLeft());
    p.setPen(down ? light : dark);
    // Drawn last, so the bottom left and top right corners take this colour.
    p.drawLine(r.bottomLeft(), r.bottomRight());
    p.drawLine(r.topRight(), r.bottomRight());

    p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
    p.drawText(r.translated(down ? 1 : 0, down ? 1 : 0), Qt::AlignCenter, text());

    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = r.adjusted(3, 3, -3, -3);
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &p, this);
    }
}
