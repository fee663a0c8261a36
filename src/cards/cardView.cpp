// SPDX-License-Identifier: GPL-3.0-or-later
#include "cardView.h"

#include "cardPainter.h"
#include "cardSheet.h"
#include "verdictText.h"

#include <QEvent>
#include <QPainter>

#include <algorithm>

namespace {

// Beneath the card, the verdict takes this share of a tall view at least,
// more where its words need it; beside the card in a wide one.
constexpr double verdictShare = 0.24;
// A view this much wider than high sets the verdict beside the card, and
// the card takes the whole height: the players' display.
constexpr double wideView = 1.3;

// Sets the fitted lines one beneath the other, centred as a block in the box. A block higher than
// its box starts at the box's top and runs out beneath, so its first lines stay in place.
void drawLines(QPainter &painter, const QRectF &box, const VerdictText::Fit &fit)
{
    painter.setFont(fit.font);
    painter.setPen(Qt::black);
    double top = box.top() + std::max(0.0, (box.height() - fit.height()) / 2);
    for (const QString &line : fit.lines) {
        painter.drawText(QRectF(box.left(), top, box.width(), fit.lineHeight), Qt::AlignCenter, line);
        top += fit.lineHeight;
    }
}

} // namespace

CardView::CardView(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("cardView"));
    setFocusPolicy(Qt::NoFocus);
    // Qt then leaves the background alone before a paint, so paintEvent has to fill the whole
    // widget itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMinimumSize(200, 260);
}

void CardView::showCheck(const CheckPicture &picture)
{
    m_picture = picture;
    setAccessibleName(picture.card ? picture.headline + QStringLiteral(", ") + picture.detail : picture.message);
    update();
}

void CardView::coverParent()
{
    // The view must have a parent by now. The filter follows later resizes; the geometry set next
    // covers the time until one comes.
    parentWidget()->installEventFilter(this);
    setGeometry(parentWidget()->rect());
    raise();
    show();
}

bool CardView::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parentWidget() && event->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    // The resize is passed on, so the parent still handles it itself.
    return QWidget::eventFilter(watched, event);
}

void CardView::setPrompt(const QString &prompt)
{
    if (prompt == m_prompt)
        return;
    m_prompt = prompt;
    update();
}

CardView::Layout CardView::layout(const QSizeF &size) const
{
    if (m_prompt.isEmpty())
        return placed(size);
    // The prompt takes a strip at the top; the rest is laid out beneath it.
    const double strip = size.height() * 0.07;
    // The test for a wide view sees the shortened height: 1300 x 1050 is laid out as tall without
    // a prompt, but as wide with one, since 1050 less the strip leaves 976.5.
    Layout made = placed(QSizeF(size.width(), size.height() - strip));
    // The boxes come back measured from a top of 0, so they move down by the strip.
    for (QRectF *box : {&made.card, &made.headline, &made.detail})
        box->translate(0, strip);
    const double margin = std::min(size.width(), size.height()) * 0.015;
    made.prompt = QRectF(margin, 0, size.width() - 2 * margin, strip);
    made.promptFit = VerdictText::fit(m_prompt, made.prompt.size(), strip * 0.6, 1);
    return made;
}

// Chooses among three layouts: the message alone, the words beside the card, or the words beneath
// it. In the wide view the card's size is settled first; in the tall one the words are fitted
// first and the card gets what they leave.
CardView::Layout CardView::placed(const QSizeF &size) const
{
    Layout made;
    const QRectF all(QPointF(0, 0), size);
    if (!m_picture.card) {
        const double margin = std::min(size.width(), size.height()) * 0.03;
        // The message borrows the detail's box and fit; the card and headline boxes stay empty.
        made.detail = all.adjusted(margin, margin, -margin, -margin);
        made.detailFit = VerdictText::fit(m_picture.message, made.detail.size(), size.height() * 0.05, 8);
        return made;
    }
    if (size.width() >= size.height() * wideView) {
        const double margin = size.height() * 0.015;
        const double height = size.height() - 2 * margin;
        made.card = QRectF(margin, margin, height * CardSheet::aspect, height);
        // Two margins part the words from the card and one stays free at the right: at 1920 x 1080
        // the card ends near 798, and the words run from about 830 to 1904.
        const QRectF side(made.card.right() + 2 * margin, margin, size.width() - made.card.right() - 3 * margin,
                          height);
        made.headline = QRectF(side.left(), side.top(), side.width(), side.height() * 0.45);
        made.headlineFit = VerdictText::fit(m_picture.headline, made.headline.size(), size.height() * 0.09, 3);
        made.detail = QRectF(side.left(), made.headline.bottom(), side.width(), side.bottom() - made.headline.bottom());
        made.detailFit = VerdictText::fit(m_picture.detail, made.detail.size(), size.height() * 0.05, 12);
        return made;
    }
    const double margin = std::min(size.width(), size.height()) * 0.03;
    const double width = size.width() - 2 * margin;
    double verdict = size.height() * verdictShare;
    const double headlineShare = 0.6;
    made.headlineFit
        = VerdictText::fit(m_picture.headline, {width, verdict * headlineShare}, verdict * headlineShare * 0.73, 2);
    made.detailFit = VerdictText::fit(m_picture.detail, {width, verdict * (1 - headlineShare)},
                                      verdict * (1 - headlineShare) * 0.6, 8);
    // Words that need more room than the share take it from the card.
    verdict = std::max(verdict, made.headlineFit.height() + made.detailFit.height());
    const double cardHeight = std::max(0.0, size.height() - verdict - margin);
    // Height or width limits the card, whichever is tighter. In a 600 x 1000 view whose words keep
    // to their share, 742 remains in height, which allows about 554 of the 564 available in width.
    const double cardWidth = std::min(width, cardHeight * CardSheet::aspect);
    made.card = QRectF(all.center().x() - cardWidth / 2, margin, cardWidth, cardWidth / CardSheet::aspect);
    const double below = size.height() - made.card.bottom();
    // The room beneath the card is shared in proportion to the fitted heights: with 240 free,
    // lines taking 100 and 50 get 160 and 80. The lower bound of 1 keeps the division off zero
    // when both texts are empty.
    const double headlineHeight = std::max(made.headlineFit.height(),
                                           below * made.headlineFit.height()
                                               / std::max(1.0, made.headlineFit.height() + made.detailFit.height()));
    made.headline = QRectF(margin, made.card.bottom(), width, headlineHeight);
    made.detail = QRectF(margin, made.headline.bottom(), width, size.height() - made.headline.bottom());
    return made;
}

void CardView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    // Worked out anew at each paint from the present size and texts, so a change to either needs
    // no more than a repaint.
    const Layout laid = layout(size());
    if (!m_prompt.isEmpty())
        drawLines(painter, laid.prompt, laid.promptFit);
    if (m_picture.card) {
        CardPainter::paint(painter, laid.card, *m_picture.card, &m_picture.marks);
        drawLines(painter, laid.headline, laid.headlineFit);
    }
    // Drawn with or without a card, since this box also carries the message.
    drawLines(painter, laid.detail, laid.detailFit);
}
