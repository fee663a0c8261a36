// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFrame>

// A bordered box that shows a fill colour (0x00BBGGRR or a system colour) and
// reports clicks; its BackColor reads back exactly as written.
class ColorBox : public QFrame
{
    Q_OBJECT

public:
    explicit ColorBox(QWidget *parent = nullptr);

    quint32 BackColor() const { return m_backColor; }
    void setBackColor(quint32 color);

    // What a screen reader calls the box: its place, then its colour
    // ("Row 1, column 1, black"), kept up to date as the colour changes.
    void setPlaceName(const QString &place);
    // That name, for a box at `place` showing `color`.
    static QString nameFor(const QString &place, quint32 color);

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void nameForScreenReaders();

    quint32 m_backColor;
    QString m_place;
};
