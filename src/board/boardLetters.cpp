// SPDX-License-Identifier: GPL-3.0-or-later
#include "boardLetters.h"

#include "shell/widgets/richTextView.h"

#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextDocument>

#include <cmath>

namespace BoardLetters {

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
        const double top = letterLayout->blockBoundingRect(letter).top() - format.topMargin();
        const double wanted = std::max(0.0, rowLayout->blockBoundingRect(row).top() - top);
        if (std::abs(wanted - format.topMargin()) > 0.01) {
            QTextBlockFormat moved = format;
            moved.setTopMargin(wanted);
            QTextCursor(letter).setBlockFormat(moved);
        }
        for (int step = 0; step < 2; ++step) {
            letter = letter.next();
            row = row.next();
        }
    }
}

} // namespace BoardLetters
