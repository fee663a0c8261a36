#include "programIcon.h"

#include <QPainter>
#include <QPixmap>

QPixmap programIconPixmap(int size)
{
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF outer(0.5, 0.5, size - 1.0, size - 1.0);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(200, 20, 30));
    p.drawEllipse(outer);
    const double spot = size * 0.62;
    const QRectF inner((size - spot) / 2, (size - spot) / 2, spot, spot);
    p.setBrush(Qt::white);
    p.drawEllipse(inner);
    // A bar across the spot stands for its number; no text, so drawing the
    // icon loads no font at start-up.
    p.setBrush(QColor(200, 20, 30));
    p.drawRoundedRect(QRectF(size * 0.36, size * 0.44, size * 0.28, size * 0.12), size * 0.03, size * 0.03);
    return pixmap;
}

QIcon programIcon()
{
    QIcon icon;
    for (int size : {16, 32, 48, 64})
        icon.addPixmap(programIconPixmap(size));
    return icon;
}
