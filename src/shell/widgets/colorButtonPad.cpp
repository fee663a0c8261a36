// SPDX-License-Identifier: GPL-3.0-or-later
#include "colorButtonPad.h"

#include "buttonFace.h"
#include "colors.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

// Turns mouse, keyboard and screen-reader input into clicks on one of several buttons drawn in a
// single widget. A press by mouse or Space is held in m_pressed, m_down and m_byKey until it ends
// in a click or is dropped through release(). The focused button is m_current, which is kept while
// the pad is without focus so that focus can come back to it. Changes of state repaint just the
// cells concerned, and accessibility events carry the cell's index as the child.
ColorButtonPad::ColorButtonPad(std::vector<Cell> copies, QWidget *parent)
    : ControlArrayPad(geometriesOf(copies), colorsOf(copies), parent)
{
    for (Cell &c : copies) {
        m_captions.push_back(std::move(c.caption));
        m_names.push_back(std::move(c.accessibleName));
        // Set here by the same rule as in setBackColor, which reports only later changes.
        m_checked.push_back(c.backColor == Colors::ButtonShadow);
    }
    m_descriptions.resize(m_names.size());
    // As buttons: Tab and a click reach it, the wheel does not.
    setFocusPolicy(Qt::TabFocus);
}

void ColorButtonPad::setBackColor(int index, quint32 color)
{
    // Setting the colour a button already has leaves its checked state alone, so a state given
    // through setChecked lasts until the colour really changes.
    if (changeBackColor(index, color))
        setChecked(index, color == Colors::ButtonShadow);
}

void ColorButtonPad::setChecked(int index, bool checked)
{
    if (m_checked[size_t(index)] == checked)
        return;
    m_checked[size_t(index)] = checked;
    if (QAccessible::isActive()) {
        QAccessible::State changed;
        changed.checked = true;
        QAccessibleStateChangeEvent event(this, changed);
        event.setChild(index);
        QAccessible::updateAccessibility(&event);
    }
}

void ColorButtonPad::setDescription(int index, const QString &description)
{
    if (m_descriptions[size_t(index)] == description)
        return;
    m_descriptions[size_t(index)] = description;
    if (QAccessible::isActive()) {
        QAccessibleEvent event(this, QAccessible::DescriptionChanged);
        event.setChild(index);
        QAccessible::updateAccessibility(&event);
    }
}

void ColorButtonPad::setCaption(int index, const QString &caption)
{
    m_captions[size_t(index)] = caption;
    update(cellRect(index));
}

QAccessible::State ColorButtonPad::cellState(int index) const
{
    QAccessible::State s;
    s.focusable = true;
    // m_current outlives the focus, so the index alone does not prove that the cell has it.
    s.focused = hasFocus() && m_current == index;
    s.checkable = true;
    s.checked = m_checked[size_t(index)];
    s.pressed = isDown(index);
    return s;
}

void ColorButtonPad::setFocusTo(int index, Qt::FocusReason reason)
{
    // The index goes first: if the pad gains focus, focusInEvent then announces this cell and not
    // the previous one. If it already has focus, setCurrent makes the announcement.
    setCurrent(index);
    setFocus(reason);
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
    // Moving on while Space is held drops the press, so letting go clicks neither button. A mouse
    // press is kept.
    if (m_down && m_byKey)
        release();
    update(cellRect(m_current));
    m_current = index;
    update(cellRect(m_current));
    if (hasFocus())
        tellFocus();
}

void ColorButtonPad::release()
{
    if (m_pressed >= 0)
        update(cellRect(m_pressed));
    m_pressed = -1;
    m_down = false;
    m_byKey = false;
}

void ColorButtonPad::tellFocus()
{
    if (!QAccessible::isActive())
        return;
    QAccessibleEvent event(this, QAccessible::Focus);
    event.setChild(m_current);
    QAccessible::updateAccessibility(&event);
}

void ColorButtonPad::paintEvent(QPaintEvent *event)
{
    QPainter p(this);
    paintGaps(p, event);
    for (int i = 0; i < count(); ++i) {
        if (event->region().intersects(cellRect(i)))
            paintButtonFace(p, {cellRect(i), backColor(i), caption(i), isDown(i), i == m_current}, this);
    }
}

// A button is pressed where the mouse goes down, drawn down while the mouse
// stays on it, and clicked when the mouse comes up on it.
void ColorButtonPad::mousePressEvent(QMouseEvent *event)
{
    const int index = event->button() == Qt::LeftButton ? cellAt(event->position().toPoint()) : -1;
    // One press at a time: a click during a held Space is refused too.
    if (index < 0 || m_pressed >= 0) {
        event->ignore();
        return;
    }
    setFocusTo(index, Qt::MouseFocusReason);
    m_pressed = index;
    m_down = true;
    m_byKey = false;
    update(cellRect(index));
}

void ColorButtonPad::mouseMoveEvent(QMouseEvent *event)
{
    if (m_pressed < 0 || m_byKey) {
        event->ignore();
        return;
    }
    // m_pressed stays put while the mouse wanders. Pressed on 2 and dragged to 3, button 2 is
    // drawn up; back on 2, it goes down again.
    const bool down = cellAt(event->position().toPoint()) == m_pressed;
    if (down != m_down) {
        m_down = down;
        update(cellRect(m_pressed));
    }
}

void ColorButtonPad::mouseReleaseEvent(QMouseEvent *event)
{
    if (m_pressed < 0 || m_byKey || event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    // Kept before release() resets it to -1. The press is over before clicked is emitted, so its
    // receivers find the button up.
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
        // A held key repeats its press event; only the first one starts a press.
        if (!event->isAutoRepeat() && m_pressed < 0) {
            m_pressed = m_current;
            m_down = true;
            m_byKey = true;
            update(cellRect(m_current));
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
    // After Escape or a change of cell m_byKey is false, so this release clicks nothing.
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
    int entry = m_current;
    if (event->reason() == Qt::TabFocusReason)
        entry = 0;
    else if (event->reason() == Qt::BacktabFocusReason)
        entry = count() - 1;
    update(cellRect(m_current));
    // Assigned directly because setCurrent would announce a changed cell itself, and tellFocus
    // below would repeat it.
    m_current = entry;
    update(cellRect(m_current));
    tellFocus();
    QWidget::focusInEvent(event);
}

void ColorButtonPad::focusOutEvent(QFocusEvent *event)
{
    // The release of Space would go to another widget and leave the button stuck down.
    if (m_down && m_byKey)
        release();
    update(cellRect(m_current));
    QWidget::focusOutEvent(event);
}

bool ColorButtonPad::focusNextPrevChild(bool next)
{
    if (hasFocus()) {
        const int to = m_current + (next ? 1 : -1);
        // With three cells, a step forward from 1 goes to 2; from 2 it gives 3, which is out of
        // range, so the focus leaves the pad.
        if (to >= 0 && to < count()) {
            setCurrent(to);
            return true;
        }
    }
    return QWidget::focusNextPrevChild(next);
}
