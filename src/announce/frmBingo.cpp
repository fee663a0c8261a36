// SPDX-License-Identifier: GPL-3.0-or-later
#include "frmBingo.h"

#include "shell/widgets/colors.h"
#include "shell/widgets/fontFamilies.h"
#include "shell/widgets/richTextView.h"
#include "shell/widgets/textFit.h"
#include "shell/widgets/twips.h"

#include <QCloseEvent>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTextCursor>
#include <QTextDocument>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace {

// The word's outline, as wide as this share of its size.
constexpr quint32 wordOutline = 0x000000;
constexpr double wordOutlineShare = 0.02;

} // namespace

frmBingo::frmBingo(BingoFlash::State &flash, QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint)
    , m_flash(flash)
{
    setObjectName(QStringLiteral("frmBingo"));
    // Never seen: the window has no title bar.
    setWindowTitle(QStringLiteral("Form1"));
    resize(Twips::toPixels(4680), Twips::toPixels(3195));

    RTB1 = new RichTextView(this);
    RTB1->setObjectName(QStringLiteral("RTB1"));
    RTB1->setFrameStyle(QFrame::NoFrame);
    QFont font(FontFamilies::installed(QStringLiteral("Courier New")));
    font.setBold(true);
    RTB1->setFont(font);
    RTB1->setGeometry(Twips::rect(0, 0, 2325, 1590));

    Text1 = new QLineEdit(this);
    Text1->setObjectName(QStringLiteral("Text1"));
    Text1->setGeometry(Twips::rect(0, 1785, 1170, 180));
    // It only has to take the focus; the stretched view covers it.
    Text1->lower();
    setTabOrder(RTB1, Text1);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));

    connect(Timer1, &QTimer::timeout, this, &frmBingo::Timer1_Timer);
    connect(RTB1, &RichTextView::clicked, this, &frmBingo::RTB1_Click);
    // Escape closes too, so a caller without a mouse is never shut out of
    // the main window; the keys reach whichever control has the focus.
    RTB1->installEventFilter(this);
    Text1->installEventFilter(this);
}

void frmBingo::Form_Load()
{
    RTB1->setText(QString());
    Text1->setText(QStringLiteral("Text1"));
    Text1->setFocus();
    Timer1->setInterval(500);
    Timer1->start();
}

void frmBingo::showOpeningWord()
{
    RTB1->setBackColor(Colors::ButtonFace);
    RTB1->setText(QStringLiteral("\r\nBINGO"));
    RTB1->setSelStart(2);
    RTB1->setSelLength(int(RTB1->Text().size()));
    m_lineBreakSized = false;
    setWordPoints(BingoFlash::openingPoints);
    RTB1->setSelAlignment(RichTextView::Centre);
    RTB1->setSelColor(BingoFlash::openingColor);
    RTB1->setSelStart(0);
    emit wordChanged(wordPoints(), wordColor());
}

double frmBingo::wordPoints() const
{
    return m_wordPoints;
}

void frmBingo::setWordPoints(double points)
{
    // The selection is the word. Its letters are outlined, so that its white
    // and yellow phases read on the light ground as its dark ones do.
    m_wordPoints = points;
    const double drawn = points * m_fit;
    RTB1->setSelFontSize(drawn);
    RTB1->setSelOutline(Colors::toQColor(wordOutline), std::max(1.0, std::round(drawn * wordOutlineShare)));
}

void frmBingo::setLineBreakPoints()
{
    const double drawn = BingoFlash::lineBreakPoints * m_fit;
    RTB1->setSelStart(0);
    RTB1->setSelLength(2);
    RTB1->setSelFontSize(drawn);
    // The empty line above the word is as tall as its line break; the
    // document keeps that size on the line's paragraph, not on the break.
    QTextCharFormat lineBreak;
    lineBreak.setFontPointSize(drawn);
    QTextCursor(RTB1->document()).mergeBlockCharFormat(lineBreak);
    RTB1->document()->markContentsDirty(0, 1);
    m_lineBreakSized = true;
}

void frmBingo::fitToWindow()
{
    // The largest word of the cycle, below its line break, fits the view
    // whole; every size of the cycle shrinks alike where it does not.
    const QSizeF room = TextFit::room(RTB1);
    QFont word = RTB1->font();
    QFont lineBreak = RTB1->font();
    double fit = 1;
    for (; fit > 0.05; fit -= 0.01) {
        word.setPointSizeF(BingoFlash::largestPoints * fit);
        lineBreak.setPointSizeF(BingoFlash::lineBreakPoints * fit);
        const double high = QFontMetricsF(lineBreak, RTB1).lineSpacing() + TextFit::rowsHeight(word, 1, RTB1);
        if (high <= room.height() && TextFit::fits(word, {QStringLiteral("BINGO")}, room, 1, RTB1))
            break;
    }
    if (fit == m_fit)
        return;
    m_fit = fit;
    if (RTB1->document()->isEmpty())
        return;
    const int start = RTB1->SelStart();
    const int length = RTB1->SelLength();
    if (m_lineBreakSized)
        setLineBreakPoints();
    RTB1->setSelStart(2);
    RTB1->setSelLength(int(RTB1->Text().size()));
    setWordPoints(m_wordPoints);
    RTB1->setSelStart(start);
    RTB1->setSelLength(length);
}

QColor frmBingo::wordColor() const
{
    QTextCursor word(RTB1->document());
    word.setPosition(2);
    return word.charFormat().foreground().color();
}

void frmBingo::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    Form_Resize();
}

void frmBingo::Form_Resize()
{
    RTB1->setGeometry(0, 0, width(), height());
    fitToWindow();
}

void frmBingo::Timer1_Timer()
{
    Timer1->setInterval(250);
    // The line break above the word keeps a size of its own.
    setLineBreakPoints();

    RTB1->setSelStart(2);
    RTB1->setSelLength(int(RTB1->Text().size()));
    RTB1->setSelAlignment(RichTextView::Centre);
    const BingoFlash::Change change = BingoFlash::tick(m_flash);
    if (change.points)
        setWordPoints(*change.points);
    if (change.color)
        RTB1->setSelColor(*change.color);
    emit wordChanged(wordPoints(), wordColor());

    Text1->setFocus();
}

void frmBingo::RTB1_Click()
{
    close();
}

void frmBingo::closeEvent(QCloseEvent *event)
{
    // The window stays made for the next announcement; only its timer goes.
    Timer1->stop();
    event->accept();
    // The keyboard goes back to the main window behind, as it was.
    if (QWidget *behind = parentWidget())
        behind->activateWindow();
    emit closed();
}

void frmBingo::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    emit hidden();
}

bool frmBingo::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
        close();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
