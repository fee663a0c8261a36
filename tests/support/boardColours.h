#pragma once

#include "board/boardText.h"
#include "shell/frmMain.h"
#include "shell/richTextView.h"

#include <QColor>
#include <QList>
#include <QTextCursor>

// The colour a number shows on the players' board, read from its cell's
// last digit. The document holds one character per line break, the board's
// positions two.
inline QColor boardColour(const frmMain *f, int n)
{
    const int documentPosition = BoardText::cellPosition(n) - 2 * ((n - 1) / 15);
    QTextCursor c(f->RTB2->document());
    c.setPosition(documentPosition + 3);
    return c.charFormat().foreground().color();
}

inline QList<int> redBoardNumbers(const frmMain *f)
{
    QList<int> red;
    for (int n = 1; n <= 75; ++n) {
        if (boardColour(f, n) == QColor(Qt::red))
            red << n;
    }
    return red;
}
