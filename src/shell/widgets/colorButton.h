// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPushButton>

class QPainter;

// A command button in the graphical style: its background is drawn in the
// colour written to BackColor (0x00BBGGRR or a system colour), which reads
// back exactly as written. A button in the shadow colour stands for a marked
// number: screen readers hear it as checked. A click does not check it; only
// its colour does.
class ColorButton : public QPushButton
{
    Q_OBJECT

public:
    explicit ColorButton(const QString &caption, QWidget *parent = nullptr);

    quint32 BackColor() const { return m_backColor; }
    void setBackColor(quint32 color);

    // How a button of this kind looks, for anything that draws one: the fill
    // in `backColor`, one-pixel edges lit from the top left (the other way
    // round when `down`), the caption centred, and the focus frame when
    // `widget` has the focus and `focused` says the face is the one holding it.
    struct Face
    {
        QRect rect;
        quint32 backColor;
        QString caption;
        bool down = false;
        bool focused = false;
    };
    static void paintFace(QPainter &p, const Face &face, const QWidget *widget);

protected:
    void paintEvent(QPaintEvent *event) override;
    void nextCheckState() override;

private:
    quint32 m_backColor;
};
