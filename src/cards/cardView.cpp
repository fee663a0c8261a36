// SPDX-License-Identifier: GPL-3.0-or-later
#include "cardView.h"

#include "cardPainter.h"
#include "cardSheet.h"

#include <QEvent>
#include <QPainter>

#include <algorithm>

namespace {

// The verdict takes the lower part of the view, the card the rest.
constexpr double verdictShare = 0.24;

void drawLine(QPainter &painter, const QRectF &box, const QString &text, double pixels)
{
    // A long line shrinks to the width rather than run off the view.
    QFont font = CardPainter::font(pixels);
    const double width = QFontMetricsF(font).horizontalAdvance(text);
    // The advance grows about in step with the size, so one scaling is enough: a text 400 wide at
    // 40 pixels, in a box 300 wide, is set at 30. The test against zero keeps an empty text out of
    // the division.
    if (width > box.width() && width > 0)
        font = CardPainter::font(pixels * box.width() / width);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(box, Qt::AlignCenter, text);
}

} // namespace

CardView::CardView(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("cardView"));
    setFocusPolicy(Qt::NoFocus);
    // Qt no longer clears the background before painting, so paintEvent must fill the whole widget
    // itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMinimumSize(200, 260);
}

// The view keeps its own picture, because painting happens later, whenever Qt asks for it.
void CardView::showCheck(const CheckPicture &picture)
{
    m_picture = picture;
    setAccessibleName(picture.card ? picture.headline + QStringLiteral(", ") + picture.detail : picture.message);
    update();
}

// Needs a parent. The geometry is set here once because the filter acts only on later resizes, and
// show is called because a child added to a visible parent stays hidden until then.
void CardView::coverParent()
{
    parentWidget()->installEventFilter(this);
    setGeometry(parentWidget()->rect());
    raise();
    show();
}

bool CardView::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    return QWidget::eventFilter(watched, event);
}

void CardView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    const QRectF all(rect());
    const double margin = std::min(all.width(), all.height()) * 0.03;
    if (!m_picture.card) {
        drawLine(painter, all.adjusted(margin, margin, -margin, -margin), m_picture.message, all.height() * 0.05);
        return;
    }
    const QRectF cardArea(all.left() + margin, all.top() + margin, all.width() - 2 * margin,
                          all.height() * (1 - verdictShare) - margin);
    // The tighter of width and height decides. In a 500 x 700 view the margin is 15 and the area
    // 470 x 517, so the card is about 386 x 517.
    const double width = std::min(cardArea.width(), cardArea.height() * CardSheet::aspect);
    const QRectF box(cardArea.center().x() - width / 2, cardArea.top(), width, width / CardSheet::aspect);
    CardPainter::paint(painter, box, *m_picture.card, &m_picture.marks);

    // The verdict starts at the card's real bottom, so a narrow view, whose card is shorter,
    // leaves it more room. Its height is split in fifths, three for the headline and two for the
    // detail.
    const QRectF verdict(all.left() + margin, box.bottom(), all.width() - 2 * margin, all.bottom() - box.bottom());
    const double lineHeight = verdict.height() / 5;
    drawLine(painter, QRectF(verdict.left(), verdict.top(), verdict.width(), lineHeight * 3), m_picture.headline,
             lineHeight * 2.2);
    drawLine(painter, QRectF(verdict.left(), verdict.top() + lineHeight * 3, verdict.width(), lineHeight * 2),
             m_picture.detail, lineHeight * 1.2);
}
