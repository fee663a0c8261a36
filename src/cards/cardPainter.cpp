// SPDX-License-Identifier: GPL-3.0-or-later
#include "cardPainter.h"

#include "cardSheet.h"
#include "shell/widgets/fontFamilies.h"

#include <QFont>
#include <QPainter>

namespace CardPainter {

namespace {

// Draws one bingo card into a box of any size, taking its measures from the cell width, a fifth of
// the box's width. paint() works in layers: white ground, letters, daubs with their numbers, grid
// lines, then the pattern's outlines. Later layers cover earlier ones, so their order matters.
// Without marks, the same steps give a plain card.
const QColor ink(Qt::black);
const QColor paper(Qt::white);
// A daub is a red disc with the number white on it; the pattern's cells
// are framed in blue. Both read apart from the black print at a distance.
const QColor daub(200, 0, 0);
const QColor outline(0, 70, 230);

void drawCentred(QPainter &painter, const QRectF &box, const QString &text, double pixels, const QColor &color)
{
    // The font and pen stay set on the painter afterwards, so paint() sets its own pen before each
    // shape it draws.
    painter.setFont(font(pixels));
    painter.setPen(color);
    painter.drawText(box, Qt::AlignCenter, text);
}

} // namespace

QFont font(double pixels)
{
    QFont f(FontFamilies::installed(QStringLiteral("Arial")));
    f.setBold(true);
    // Qt accepts only pixel sizes above zero, and a very small box could round to 0.
    f.setPixelSize(qMax(1, qRound(pixels)));
    return f;
}

QString caption(int series, int number)
{
    return QStringLiteral("Series %1, card %2").arg(series).arg(number);
}

void paint(QPainter &painter, const QRectF &box, const CardNumbers::Card &card, const CardCheck::Marks *marks)
{
    // Paired with the restore at the end, so that the caller gets back its own pen, brush, font
    // and render hints.
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    // Heights follow from the width too; the box's own height serves only the white ground, so a
    // box of another shape would misplace the caption.
    const double cell = box.width() / 5;
    const QRectF heading(box.left(), box.top(), box.width(), cell * CardSheet::headingRows);
    const QRectF grid(box.left(), heading.bottom(), box.width(), cell * 5);
    const QRectF captionBox(box.left(), grid.bottom(), box.width(), cell * CardSheet::captionRows);

    painter.fillRect(box, paper);
    const char letters[] = "BINGO";
    for (int column = 0; column < 5; ++column) {
        const QRectF letterBox(heading.left() + column * cell, heading.top(), cell, heading.height());
        drawCentred(painter, letterBox, QString(QLatin1Char(letters[column])), cell * 0.62, ink);
    }

    const double line = qMax(1.0, cell * 0.03);
    for (int k = 1; k <= 25; ++k) {
        // Cell 8 gives 7 % 5 = 2 and 7 / 5 = 1: third column, second row.
        const QRectF cellBox(grid.left() + ((k - 1) % 5) * cell, grid.top() + ((k - 1) / 5) * cell, cell, cell);
        const bool daubed = marks && marks->daubed[size_t(k)];
        QColor text = ink;
        if (daubed) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(daub);
            const double inset = cell * 0.08;
            painter.drawEllipse(cellBox.adjusted(inset, inset, -inset, -inset));
            text = paper;
        }
        if (k == CardNumbers::freeCell)
            drawCentred(painter, cellBox, QStringLiteral("FREE"), cell * 0.24, text);
        else
            drawCentred(painter, cellBox, QString::number(card.cells[size_t(k)]), cell * CardSheet::digitSize, text);
    }

    // A daub leaves its red brush set, and drawRect below would fill the outlined cells with it,
    // hiding their numbers.
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(ink, line));
    for (int i = 0; i <= 5; ++i) {
        painter.drawLine(QPointF(grid.left() + i * cell, grid.top()), QPointF(grid.left() + i * cell, grid.bottom()));
        painter.drawLine(QPointF(grid.left(), grid.top() + i * cell), QPointF(grid.right(), grid.top() + i * cell));
    }
    if (marks) {
        const double width = cell * 0.09;
        painter.setPen(QPen(outline, width, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        for (int k = 1; k <= 25; ++k) {
            if (!marks->outlined[size_t(k)])
                continue;
            const QRectF cellBox(grid.left() + ((k - 1) % 5) * cell, grid.top() + ((k - 1) / 5) * cell, cell, cell);
            // The pen straddles the rectangle's edge. With a cell of 100 it is 9 wide and covers
            // 4.5 to 13.5 inside the cell, so frames of neighbouring cells stay apart.
            painter.drawRect(cellBox.adjusted(width, width, -width, -width));
        }
    }

    drawCentred(painter, captionBox, caption(card.series, card.number), cell * 0.3, ink);
    painter.restore();
}

} // namespace CardPainter
