// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "controlArrayPad.h"

#include <QString>

#include <vector>

// Colour boxes that stand side by side, drawn and worked as one widget: each
// is filled in its colour (0x00BBGGRR or a system colour) inside the frame
// a QFrame of the pad's frame style draws, reports a click (press and
// release on it) by its index, and reads to a screen reader by its place and
// colour. Like a frame it takes no focus.
class ColorBoxPad : public ControlArrayPad
{
    Q_OBJECT

public:
    struct Cell
    {
        QRect geometry; // in the parent's coordinates
        quint32 backColor;
        QString place;
    };

    // Each copy has the frame of a QFrame with `frameStyle` and `lineWidth`.
    ColorBoxPad(std::vector<Cell> copies, int frameStyle, int lineWidth, QWidget *parent);

    int frameStyle() const { return m_frameStyle; }
    int lineWidth() const { return m_lineWidth; }
    void setBackColor(int index, quint32 color) override;
    // "Row 1, column 2, white": its place, then its colour.
    QString accessibleName(int index) const;
    void setPlace(int index, const QString &place) { m_places[size_t(index)] = place; }

    QString cellName(int index) const override { return accessibleName(index); }
    // As the toolkit reads a frame.
    QAccessible::Role cellRole() const override { return QAccessible::Border; }
    QAccessible::State cellState(int) const override { return {}; }

signals:
    void clicked(int index);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    std::vector<QString> m_places;
    int m_frameStyle;
    int m_lineWidth;
    int m_pressed = -1;
};
