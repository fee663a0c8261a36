// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QRect>
#include <QString>

class QPainter;
class QWidget;

// How a command button in the graphical style looks, for anything that draws
// one: the fill in `backColor` (0x00BBGGRR or a system colour), exactly that
// colour on every style, one-pixel edges lit from the top left (the other
// way round when `down`), the caption centred, and the focus frame when
// `widget` has the focus and `focused` says the face is the one holding it.
struct ButtonFace
{
    QRect rect;
    quint32 backColor;
    QString caption;
    bool down = false;
    bool focused = false;
};

// Draws the face with `widget`'s palette, style and enabled state.
void paintButtonFace(QPainter &p, const ButtonFace &face, const QWidget *widget);
