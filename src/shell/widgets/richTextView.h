// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QTextCursor>
#include <QTextEdit>

// The view behind every large text. Its positions count a line break as CR LF
// (two characters), as its Text does; formatting a range is always SelStart,
// SelLength, then SelColor / SelFontSize / SelAlignment. Read-only to the user.
class RichTextView : public QTextEdit
{
    Q_OBJECT

public:
    explicit RichTextView(QWidget *parent = nullptr);

    QString Text() const;
    void setText(const QString &text);
    // Changes at each setText: formats applied since the last one still hold.
    int textGeneration() const { return m_textGeneration; }

    int SelStart() const;
    void setSelStart(int position);
    int SelLength() const;
    void setSelLength(int length);
    void setSelColor(quint32 color);
    void setSelFontSize(double points);
    // The selection's letters drawn with an outline of that colour and
    // width in pixels.
    void setSelOutline(const QColor &color, double width);
    // The paragraph alignments, numbered as the view's callers give them.
    enum SelAlignmentValue : int { Left = 0, Right = 1, Centre = 2 };
    void setSelAlignment(int alignment);

    // Base font: applies to all text now in the view (colours stay) and to
    // text written later.
    void setFontName(const QString &name);
    void setFontSize(double points);
    void setFontBold(bool bold);

    quint32 BackColor() const { return m_backColor; }
    void setBackColor(quint32 color);

    // Repaints now, not at the next idle moment.
    void Refresh();

    // Many ranges recoloured in a row (SelStart, SelLength, SelColor only),
    // applied as one edit: the view is laid out once, at endBatch, and
    // repaints only the ranges whose colour changed.
    void beginBatch();
    void endBatch();

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    const QString &documentText() const;
    void applySelection();
    void mergeSelection(const QTextCharFormat &format);
    bool selectionHasColor(const QColor &color) const;
    void mergeAll(const QTextCharFormat &format);
    void followUserSelection();
    void takeFontWithText();
    void addBatchRect();

    quint32 m_backColor = 0;
    // The selection the program formats through. It is not drawn: the view shows only the
    // caret at its start (and scrolls to it), while a selection the user
    // makes with the mouse is drawn and becomes the selection.
    QTextCursor m_selection;
    // An empty view shows nothing of its font, yet laying it out would load
    // the font at its size (the current number's 95 points, say): until text
    // first comes into the document, the document keeps the toolkit's font.
    bool m_fontInDocument = false;
    bool m_batch = false;
    // What the batch's recolouring leaves to repaint, in the document's
    // coordinates; all of the view where a range's place is not known.
    QRectF m_batchRect;
    bool m_batchWhole = false;
    bool m_placingCaret = false;
    mutable QString m_documentText;
    mutable bool m_documentTextValid = false;
    int m_textGeneration = 0;
};
