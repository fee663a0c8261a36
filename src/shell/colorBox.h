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

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    quint32 m_backColor;
};
