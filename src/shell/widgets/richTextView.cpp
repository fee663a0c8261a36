// SPDX-License-Identifier: GPL-3.0-or-later
#include "richTextView.h"

#include "colors.h"
#include "textPositions.h"

#include <QAbstractTextDocumentLayout>
#include <QCoreApplication>
#include <QMouseEvent>
#include <QPen>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

// Shows read-only text and lets the program format ranges of it through m_selection, a cursor kept
// apart from the caret that the view draws. Positions arrive counting a line break as two
// characters, and are converted against the cached plain text before they reach the document,
// where a break is one. The setters move m_selection, the formatting methods merge into whatever
// it covers, and a selection made with the mouse replaces it. Between beginBatch and endBatch,
// recolouring gathers the rectangles to repaint instead of letting the layout repaint whole
// paragraphs.
RichTextView::RichTextView(QWidget *parent)
    : QTextEdit(parent)
    , m_selection(document())
{
    setReadOnly(true);
    // Without this, each recolouring would add a step to an undo history nobody can use.
    setUndoRedoEnabled(false);
    setAcceptRichText(false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    document()->setDocumentMargin(2);
    setBackColor(Colors::ButtonFace);
    connect(this, &QTextEdit::selectionChanged, this, &RichTextView::followUserSelection);
    connect(document(), &QTextDocument::contentsChange, this, &RichTextView::takeFontWithText);
}

void RichTextView::changeEvent(QEvent *event)
{
    QTextEdit::changeEvent(event);
    // The base class has just handed the view's new font to the document; while no text has come
    // in, that is put back to the default font.
    if (event->type() == QEvent::FontChange && !m_fontInDocument)
        document()->setDefaultFont(QFont());
}

void RichTextView::takeFontWithText()
{
    if (m_fontInDocument || document()->isEmpty())
        return;
    // Raised before the font is set: should that bring another change signal, it returns at the
    // test above. It is never lowered, so a view emptied later keeps its own font.
    m_fontInDocument = true;
    document()->setDefaultFont(font());
}

const QString &RichTextView::documentText() const
{
    // Only setText changes the characters (the user cannot type here), so the
    // cached text stays right across formatting.
    if (!m_documentTextValid) {
        m_documentText = document()->toPlainText();
        m_documentTextValid = true;
    }
    return m_documentText;
}

QString RichTextView::Text() const
{
    return TextPositions::toCrLf(documentText());
}

void RichTextView::setText(const QString &text)
{
    document()->setPlainText(TextPositions::fromCrLf(text));
    m_documentTextValid = false;
    ++m_textGeneration;
    // A fresh cursor at position 0 with nothing selected, whatever was selected in the old text.
    m_selection = QTextCursor(document());
}

int RichTextView::SelStart() const
{
    return TextPositions::crLfLength(documentText().left(m_selection.selectionStart()));
}

void RichTextView::setSelStart(int position)
{
    const int at = TextPositions::toDocument(documentText(), qMax(0, position));
    // Moves the anchor too, so the old selection collapses and SelLength becomes 0. That is why
    // the length must be set after the start.
    m_selection.setPosition(at);
    applySelection();
}

int RichTextView::SelLength() const
{
    if (!m_selection.hasSelection())
        return 0;
    const int start = m_selection.selectionStart();
    // A break inside the selection counts twice: "b", a break and "c" are 3 document positions but
    // give 4.
    return TextPositions::crLfLength(documentText().mid(start, m_selection.selectionEnd() - start));
}

void RichTextView::setSelLength(int length)
{
    const QString &doc = documentText();
    const int anchor = m_selection.selectionStart();
    const int start = TextPositions::crLfLength(doc.left(anchor));
    m_selection.setPosition(anchor);
    // The end is found in view positions, then converted. In "ab", break, "cd" with the selection
    // starting at "c", anchor is 3 and start is 4; a length of 2 gives view position 6, which is
    // document position 5.
    m_selection.setPosition(TextPositions::toDocument(doc, start + qMax(0, length)), QTextCursor::KeepAnchor);
    applySelection();
}

void RichTextView::applySelection()
{
    if (m_batch)
        return;
    QTextCursor caret(document());
    caret.setPosition(m_selection.selectionStart());
    // The caret is never drawn: placing it where it already is would only
    // repaint its place.
    if (textCursor() == caret)
        return;
    // Placing the caret can emit selectionChanged, and followUserSelection would then overwrite
    // the program's range with the bare caret.
    m_placingCaret = true;
    setTextCursor(caret);
    m_placingCaret = false;
}

void RichTextView::followUserSelection()
{
    if (!m_placingCaret)
        m_selection = textCursor();
}

void RichTextView::mergeSelection(const QTextCharFormat &format)
{
    m_selection.mergeCharFormat(format);
}

void RichTextView::setSelColor(quint32 color)
{
    const QColor wanted = Colors::toQColor(color);
    if (selectionHasColor(wanted))
        return;
    if (m_batch)
        addBatchRect();
    QTextCharFormat f;
    f.setForeground(wanted);
    mergeSelection(f);
}

void RichTextView::addBatchRect()
{
    // A colour moves no glyph: the range's place on its line, widened by a
    // quarter of the line's height for the glyphs' overhang, is all that
    // changes on screen.
    const int start = m_selection.selectionStart();
    const int end = m_selection.selectionEnd();
    const QTextBlock block = document()->findBlock(start);
    const QTextLayout *layout = block.layout();
    // The block's length includes its separator. A block at 10 with 5 letters has length 6, so an
    // end of 15 is still inside it, while 16 takes in the break and falls back to repainting
    // everything.
    if (!layout || layout->lineCount() == 0 || end > block.position() + block.length() - 1) {
        m_batchWhole = true;
        return;
    }
    const QTextLine first = layout->lineForTextPosition(start - block.position());
    // The end is exclusive: where a line wraps, that position already belongs to the next line, so
    // the last character's own position is looked up. qMax covers an empty range.
    const QTextLine last = layout->lineForTextPosition(qMax(start, end - 1) - block.position());
    if (!first.isValid() || !last.isValid()) {
        m_batchWhole = true;
        return;
    }
    const QRectF blockRect = document()->documentLayout()->blockBoundingRect(block);
    QRectF range;
    if (first.lineNumber() == last.lineNumber()) {
        const qreal x0 = first.cursorToX(start - block.position());
        const qreal x1 = first.cursorToX(end - block.position());
        range = QRectF(x0, first.y(), x1 - x0, first.height());
    } else {
        // A range that wraps takes the block's full width from its first line to its last.
        range = QRectF(0, first.y(), blockRect.width(), last.y() + last.height() - first.y());
    }
    const qreal overhang = first.height() / 4;
    m_batchRect |= range.translated(blockRect.topLeft()).adjusted(-overhang, -1, overhang, 1);
}

bool RichTextView::selectionHasColor(const QColor &color) const
{
    // Recolouring a range that already has the colour would still mark its
    // paragraph for layout and repainting; the board recolours all 75 cells
    // at every call, of which one or two change.
    if (!m_selection.hasSelection())
        return false;
    const int start = m_selection.selectionStart();
    const int end = m_selection.selectionEnd();
    for (QTextBlock block = document()->findBlock(start); block.isValid() && block.position() < end;
         block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const int fragmentEnd = fragment.position() + fragment.length();
            // The block may reach beyond the selection on either side; fragments wholly outside it
            // have no say.
            if (fragmentEnd <= start || fragment.position() >= end)
                continue;
            const QTextCharFormat format = fragment.charFormat();
            // The property is tested first because a missing brush reports black, so text with no
            // colour of its own would pass for black.
            if (!format.hasProperty(QTextFormat::ForegroundBrush) || format.foreground().color() != color)
                return false;
        }
    }
    return true;
}

void RichTextView::setSelFontSize(double points)
{
    QTextCharFormat f;
    f.setFontPointSize(points);
    mergeSelection(f);
}

void RichTextView::setSelOutline(const QColor &color, double width)
{
    QTextCharFormat f;
    f.setTextOutline(QPen(color, width));
    mergeSelection(f);
}

void RichTextView::setSelAlignment(int alignment)
{
    QTextBlockFormat f;
    // Any other value aligns left. The format goes to every paragraph the selection touches, or to
    // the cursor's own when nothing is selected.
    f.setAlignment(alignment == Centre ? Qt::AlignHCenter : alignment == Right ? Qt::AlignRight : Qt::AlignLeft);
    m_selection.mergeBlockFormat(f);
}

void RichTextView::mergeAll(const QTextCharFormat &format)
{
    // A cursor of its own, so that m_selection stays where the program put it.
    QTextCursor c(document());
    c.select(QTextCursor::Document);
    c.mergeCharFormat(format);
}

void RichTextView::setFontName(const QString &name)
{
    QFont f = font();
    f.setFamily(name);
    setFont(f);
    QTextCharFormat cf;
    cf.setFontFamilies({name});
    mergeAll(cf);
}

void RichTextView::setFontSize(double points)
{
    QFont f = font();
    f.setPointSizeF(points);
    setFont(f);
    QTextCharFormat cf;
    cf.setFontPointSize(points);
    // Sizes set on single ranges with setSelFontSize are replaced as well.
    mergeAll(cf);
}

void RichTextView::setFontBold(bool bold)
{
    QFont f = font();
    f.setBold(bold);
    setFont(f);
    QTextCharFormat cf;
    cf.setFontWeight(bold ? QFont::Bold : QFont::Normal);
    mergeAll(cf);
}

void RichTextView::setBackColor(quint32 color)
{
    m_backColor = color;
    QPalette p = palette();
    p.setColor(QPalette::Base, Colors::toQColor(color));
    setPalette(p);
}

void RichTextView::Refresh()
{
    // Paints now whatever of the window is out of date, this view included,
    // rather than at the next idle moment; what has not changed is not
    // painted again.
    if (QWidget *top = window())
        QCoreApplication::sendPostedEvents(top, QEvent::UpdateRequest);
}

void RichTextView::beginBatch()
{
    m_batch = true;
    m_batchRect = QRectF();
    m_batchWhole = false;
    m_selection.beginEditBlock();
}

void RichTextView::endBatch()
{
    // The caret stays where it was: following the batch's last range would
    // scroll the view there and back for nothing.
    if (m_batchWhole) {
        m_selection.endEditBlock();
    } else {
        // The layout would repaint each recoloured range's whole paragraph.
        {
            // The layout still does its work, but its signals do not reach the view. That holds
            // only for colours: a change of size would go unnoticed here.
            const QSignalBlocker quiet(document()->documentLayout());
            m_selection.endEditBlock();
        }
        if (!m_batchRect.isEmpty()) {
            // From document to viewport coordinates: a range at y 500 with the bar at 400 is
            // repainted at 100.
            const QPoint scrolled(horizontalScrollBar()->value(), verticalScrollBar()->value());
            viewport()->update(m_batchRect.toAlignedRect().translated(-scrolled));
        }
    }
    m_batch = false;
}

void RichTextView::mouseReleaseEvent(QMouseEvent *event)
{
    // The base class goes first, so that whoever handles clicked finds the mouse's selection
    // finished.
    QTextEdit::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton)
        emit clicked();
}
