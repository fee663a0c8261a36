// SPDX-License-Identifier: GPL-3.0-or-later
#include "boardLetters.h"

#include "shell/widgets/richTextView.h"

#include <QAbstractTextDocumentLayout>
#include <QFontMetricsF>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>

#include <algorithm>
#include <cmath>

namespace BoardLetters {

// Letters are moved only through their top margins, so the rows' document is read but never
// changed. The bottom margin comes last because it depends on where the letters ended up.
void levelWithRows(RichTextView *letters, RichTextView *rows)
{
    QTextDocument *letterDoc = letters->document();
    QTextDocument *rowDoc = rows->document();
    QAbstractTextDocumentLayout *letterLayout = letterDoc->documentLayout();
    QAbstractTextDocumentLayout *rowLayout = rowDoc->documentLayout();
    // Paragraph 2k of each view is letter k and row k; the blank lines
    // between them are alike in both. In order, top down, since moving a
    // letter moves every one below it.
    QTextBlock letter = letterDoc->begin();
    QTextBlock row = rowDoc->begin();
    while (letter.isValid() && row.isValid()) {
        const QTextBlockFormat format = letter.blockFormat();
        // This is where the letter would stand without its own margin. Measuring from here lets a
        // repeated run settle on the same margin instead of adding to it: a letter at 140 with
        // margin 40 gives 100, so a row at 140 asks for 40 again.
        const double top = letterLayout->blockBoundingRect(letter).top() - format.topMargin();
        const double wanted = std::max(0.0, rowLayout->blockBoundingRect(row).top() - top);
        // Each format change lays the letters out anew, so differences of rounding size are left
        // alone.
        if (std::abs(wanted - format.topMargin()) > 0.01) {
            QTextBlockFormat moved = format;
            moved.setTopMargin(wanted);
            QTextCursor(letter).setBlockFormat(moved);
        }
        // The last letter has no blank line after it; stepping on from the end stays invalid, and
        // the loop stops.
        for (int step = 0; step < 2; ++step) {
            letter = letter.next();
            row = row.next();
        }
    }
    QTextFrame *root = letterDoc->rootFrame();
    QTextFrameFormat frame = root->frameFormat();
    // The old bottom margin is taken out first, or it would count towards the new one. With
    // letters 500 high including a margin of 4, and rows 620 high, the new margin is 620 - 496 =
    // 124.
    const double natural = letterLayout->documentSize().height() - frame.bottomMargin();
    const double bottom = std::max(letterDoc->documentMargin(), rowLayout->documentSize().height() - natural);
    if (std::abs(bottom - frame.bottomMargin()) > 0.01) {
        frame.setBottomMargin(bottom);
        root->setFrameFormat(frame);
    }
}

int columnWidth(const RichTextView *letters)
{
    const QFontMetricsF metrics(letters->font());
    double widest = 0;
    // A glyph can reach further right than its advance, so the larger of the two is used.
    for (const QChar letter : QStringLiteral("BINGO"))
        widest = std::max(widest, std::max(metrics.horizontalAdvance(letter), metrics.boundingRect(letter).right()));
    return int(std::ceil(widest + 2 * letters->document()->documentMargin() + 2 * letters->frameWidth())) + 1;
}

void scrollTogether(RichTextView *letters, RichTextView *rows)
{
    rows->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    QScrollBar *rowBar = rows->verticalScrollBar();
    QScrollBar *letterBar = letters->verticalScrollBar();
    // The two connections do not chase each other: a bar set to the value it already has emits
    // nothing.
    QObject::connect(rowBar, &QScrollBar::valueChanged, letterBar, &QScrollBar::setValue);
    QObject::connect(letterBar, &QScrollBar::valueChanged, rowBar, &QScrollBar::setValue);
    // Either may change its range after the other has scrolled.
    QObject::connect(letterBar, &QScrollBar::rangeChanged, letterBar,
                     [letterBar, rowBar] { letterBar->setValue(rowBar->value()); });
    QObject::connect(rowBar, &QScrollBar::rangeChanged, letterBar,
                     [letterBar, rowBar] { letterBar->setValue(rowBar->value()); });
}

} // namespace BoardLetters
