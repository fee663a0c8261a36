// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "checkPicture.h"
#include "verdictText.h"

#include <QWidget>

// Paints a check, black on white, the card as large as the widget allows
// with the verdict in large words beneath it, or beside it in a view much
// wider than high (the players' display), where the card takes the whole
// height. The verdict's lines wrap and shrink to their room, never below
// the readable size; a tall view gives them room from the card. It takes no keys and no
// clicks. Covering its parent, it follows the parent's size.
class CardView : public QWidget
{
    Q_OBJECT

public:
    explicit CardView(QWidget *parent);

    void showCheck(const CheckPicture &picture);
    // A line over the rest: the entry as it is typed, where the check
    // works from this view alone. Blank for none.
    void setPrompt(const QString &prompt);
    const QString &prompt() const { return m_prompt; }
    const CheckPicture &shown() const { return m_picture; }

    // Where the card and the verdict's lines stand in a view of that size.
    struct Layout
    {
        QRectF prompt;
        VerdictText::Fit promptFit;
        QRectF card;
        QRectF headline;
        VerdictText::Fit headlineFit;
        // The detail, or the message of an entry that names no card.
        QRectF detail;
        VerdictText::Fit detailFit;
    };
    Layout layout(const QSizeF &size) const;

    // Lies over the whole of its parent, on top, from now on.
    void coverParent();

protected:
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    CheckPicture m_picture;
    QString m_prompt;
    Layout placed(const QSizeF &size) const;
};
