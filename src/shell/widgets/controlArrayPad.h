// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QAccessible>
#include <QWidget>

#include <vector>

class QPainter;
class QPaintEvent;

// The elements of a control array, drawn side by side in one widget
// (ColorButtonPad, ColorBoxPad) rather than as a widget each, which costs the
// start-up far more. The designed element 1 is a pad of one cell of its own,
// and the copies made of it at run time share a second one: every element is
// drawn, clicked and read to a screen reader by the same code. The pad covers
// its cells' bounding rectangle, knows where each cell stands and what colour
// it shows, and paints the gaps between them as the widget behind would, so
// that a cell that changes repaints itself alone.
class ControlArrayPad : public QWidget
{
    Q_OBJECT

public:
    int count() const { return int(m_rects.size()); }
    // In the pad's own coordinates. A pad of one cell is that cell wherever
    // the pad is placed.
    QRect cellRect(int index) const { return m_rects.size() == 1 ? rect() : m_rects[size_t(index)]; }
    // Places the cells anew, as many as there are, in the parent's
    // coordinates: the window laid out at another scale.
    void setCellGeometries(const std::vector<QRect> &geometries);
    // The index of the cell at `point` (pad coordinates), or -1 between them.
    int cellAt(const QPoint &point) const;
    quint32 backColor(int index) const { return m_colors[size_t(index)]; }
    virtual void setBackColor(int index, quint32 color) = 0;

    // What a screen reader finds in the pad: a group whose children are the
    // cells, each read as the control it draws would be, with its own name,
    // place, role, state and, where it can be pressed, a press action.
    virtual QString cellName(int index) const = 0;
    virtual QString cellDescription(int) const { return QString(); }
    virtual QAccessible::Role cellRole() const = 0;
    virtual QAccessible::State cellState(int index) const = 0;
    // The cell with the keyboard focus, or -1.
    virtual int focusedCell() const { return -1; }
    // Whether a cell can be pressed, and pressing it as a click would.
    virtual bool pressable() const { return false; }
    virtual void pressCell(int) { }

protected:
    // `geometries` in the parent's coordinates.
    ControlArrayPad(const std::vector<QRect> &geometries, const std::vector<quint32> &colors, QWidget *parent);

    // What the constructor takes from a derived pad's own description of
    // its cells (anything with a geometry and a backColor).
    template <class Cell> static std::vector<QRect> geometriesOf(const std::vector<Cell> &copies)
    {
        std::vector<QRect> geometries;
        for (const Cell &c : copies)
            geometries.push_back(c.geometry);
        return geometries;
    }
    template <class Cell> static std::vector<quint32> colorsOf(const std::vector<Cell> &copies)
    {
        std::vector<quint32> colors;
        for (const Cell &c : copies)
            colors.push_back(c.backColor);
        return colors;
    }

    // Whether the colour changed; a cell that changes is repainted.
    bool changeBackColor(int index, quint32 color);
    // The gaps in the region asked for, filled as the widget behind would.
    void paintGaps(QPainter &p, const QPaintEvent *event) const;

private:
    std::vector<QRect> m_rects;
    std::vector<quint32> m_colors;
};
