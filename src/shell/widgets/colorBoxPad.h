// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "copiesPad.h"

#include <QString>

#include <vector>

// Copies of a ColorBox that stand side by side, drawn and worked as one
// widget: each copy is drawn with its frame as the box it copies would be,
// reports a click (press and release on it) by its index, and reads to a
// screen reader by its place and colour. Like the boxes it takes no focus.
class ColorBoxPad : public CopiesPad
{
    Q_OBJECT

public:
    struct Copy
    {
        QRect geometry; // in the parent's coordinates
        quint32 backColor;
        QString place;
    };

    // Each copy has the frame of a QFrame with `frameStyle` and `lineWidth`.
    ColorBoxPad(std::vector<Copy> copies, int frameStyle, int lineWidth, QWidget *parent);

    void setBackColor(int index, quint32 color);
    // "Row 1, column 2, white": its place, then its colour.
    QString accessibleName(int index) const;

    QString copyName(int index) const override { return accessibleName(index); }
    // As the toolkit reads a frame.
    QAccessible::Role copyRole() const override { return QAccessible::Border; }
    QAccessible::State copyState(int) const override { return {}; }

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
