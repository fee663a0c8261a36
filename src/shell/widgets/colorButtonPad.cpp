// SPDX-License-Identifier: GPL-3.0-or-later
#include "colorButtonPad.h"

#include "colorButton.h"
#include "colors.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

ColorButtonPad::ColorButtonPad(std::vector<Copy> copies, QWidget *parent)
    : QWidget(parent)
{
    CopiesAccessible::install("ColorButtonPad");
    QRect bounds;
    for (const Copy &c : copies)
        bounds |= c.geometry;
    m_cells.reserve(copies.size());
    for (Copy &c : copies)
        m_cells.push_back(
            {std::move(c.caption), c.geometry.translated(-bounds.topLeft()), c.backColor, std::move(c.accessibleName)});
    setGeometry(bounds);
    // A copy that changes repaints itself alone, not what lies behind the
    // pad: the pad paints the gaps between its copies itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Like the buttons it copies: Tab and a click reach it, the wheel does not.
    setFocusPolicy(Qt::TabFocus);
}

void ColorButtonPad::setBackColor(int index, quint32 color)
{
    Cell &cell = m_cells[size_t(index)];
    if (cell.backColor == color)
        return;
    const bool wasChecked = cell.backColor == Colors::ButtonShadow;
    cell.backColor = color;
    update(cell.rect);
    if ((color == Colors::ButtonShadow) != wasChecked && QAccessible::isActive()) {
        QAccessible::State changed;
        changed.checked = true;
        QAccessibleStateChangeEvent event(this, changed);
        event.setChild(index);
        QAccessible::updateAccessibility(&event);
    }
}

QAccessible::State ColorButtonPad::copyState(int index) const
{
    QAccessible::State s;
    s.focusable = true;
    s.focused = hasFocus() && m_current == index;
    s.checkable = true;
    s.checked = backColor(index) == Colors::ButtonShadow;
    s.pressed = isDown(index);
    return s;
}

void ColorButtonPad::setFocusTo(int index, Qt::FocusReason reason)
{
    setCurrent(index);
    setFocus(reason);
}

int ColorButtonPad::cellAt(const QPoint &point) const
{
    for (size_t i = 0; i < m_cells.size(); ++i)
        if (m_cells[i].rect.contains(point))
            return int(i);
    return -1;
}

void ColorButtonPad::click(int index)
{
    if (index >= 0 && index < count() && isEnabled())
        emit clicked(index);
}

void ColorButtonPad::setCurrent(int index)
{
    if (index == m_current)
        return;
    if (m_down && m_byKey)
        release();
    update(m_cells[size_t(m_current)].rect);
    m_current = index;
    update(m_cells[size_t(m_current)].rect);
    if (hasFocus())
        tellFocus();
}

void ColorButtonPad::release()
{
    if (m_pressed >= 0)
        update(m_cells[size_t(m_pressed)].rect);
    m_pressed = -1;
    m_down = false;
    m_byKey = false;
}

void ColorButtonPad::tellFocus() const
{
    if (!QAccessible::isActive())
        return;
    QAccessibleEvent event(const_cast<ColorButtonPad *>(this), QAccessible::Focus);
    event.setChild(m_current);
    QAccessible::updateAccessibility(&event);
}

void ColorButtonPad::paintEvent(QPaintEvent *event)
{
    QPainter p(this);
    // The gaps, as the widget behind would have filled them (the painter
    // keeps to the region asked for); the copies are drawn over.
    p.fillRect(event->rect(), palette().brush(backgroundRole()));
    for (size_t i = 0; i < m_cells.size(); ++i) {
        const Cell &cell = m_cells[i];
        if (!event->region().intersects(cell.rect))
            continue;
        ColorButton::paintFace(p, {cell.rect, cell.backColor, cell.caption, isDown(int(i)), int(i) == m_current}, this);
    }
}

// A button is pressed where the mouse goes down, drawn down while the mouse
// stays on it, and clicked when the mouse comes up on it.
void ColorButtonPad::mousePressEvent(QMouseEvent *event)
{
    const int index = event->button() == Qt::LeftButton ? cellAt(event->position().toPoint()) : -1;
    if (index < 0 || m_pressed >= 0) {
        event->ignore();
        return;
    }
    setFocusTo(index, Qt::MouseFocusReason);
    m_pressed = index;
    m_down = true;
    m_byKey = false;
    update(m_cells[size_t(index)].rect);
}

void ColorButtonPad::mouseMoveEvent(QMouseEvent *event)
{
    if (m_pressed < 0 || m_byKey) {
        event->ignore();
        return;
    }
    const bool down = cellAt(event->position().toPoint()) == m_pressed;
    if (down != m_down) {
        m_down = down;
        update(m_cells[size_t(m_pressed)].rect);
    }
}

void ColorButtonPad::mouseReleaseEvent(QMouseEvent *event)
{
    if (m_pressed < 0 || m_byKey || event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    const int index = m_pressed;
    const bool clicks = cellAt(event->position().toPoint()) == index;
    release();
    if (clicks)
        click(index);
}

void ColorButtonPad::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Space:
        if (!event->isAutoRepeat() && m_pressed < 0) {
            m_pressed = m_current;
            m_down = true;
            m_byKey = true;
            update(m_cells[size_t(m_current)].rect);
        }
        return;
    case Qt::Key_Up:
    case Qt::Key_Left:
        focusNextPrevChild(false);
        return;
    case Qt::Key_Right:
    case Qt::Key_Down:
        focusNextPrevChild(true);
        return;
    case Qt::Key_Escape:
        if (m_down && m_byKey) {
            release();
            return;
        }
        break;
    default:
        break;
    }
    QWidget::keyPressEvent(event);
}

void ColorButtonPad::keyReleaseEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Space && !event->isAutoRepeat() && m_byKey) {
        const int index = m_pressed;
        release();
        click(index);
        return;
    }
    QWidget::keyReleaseEvent(event);
}

void ColorButtonPad::focusInEvent(QFocusEvent *event)
{
    // Tab enters at the first copy, Shift+Tab at the last; any other way in
    // comes back to the copy that had the focus.
    if (event->reason() == Qt::TabFocusReason)
        setCurrent(0);
    else if (event->reason() == Qt::BacktabFocusReason)
        setCurrent(count() - 1);
    update(m_cells[size_t(m_current)].rect);
    tellFocus();
    QWidget::focusInEvent(event);
}

void ColorButtonPad::focusOutEvent(QFocusEvent *event)
{
    if (m_down && m_byKey)
        release();
    update(m_cells[size_t(m_current)].rect);
    QWidget::focusOutEvent(event);
}

bool ColorButtonPad::focusNextPrevChild(bool next)
{
    if (hasFocus()) {
        const int to = m_current + (next ? 1 : -1);
        if (to >= 0 && to < count()) {
            setCurrent(to);
            return true;
        }
    }
    return QWidget::focusNextPrevChild(next);
}
