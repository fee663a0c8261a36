// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "cardCheck.h"

#include <QWidget>

#include <optional>

// What a card check shows: the card with its daubs and the pattern's cells
// outlined, and the verdict; or, for an entry that names no card, why.
struct CheckPicture
{
    std::optional<CardNumbers::Card> card;
    CardCheck::Marks marks;
    QString headline;
    QString detail;
    QString message;
};

// Paints a check, black on white, the card as large as the widget allows
// with the verdict in large words beneath it. It takes no keys and no
// clicks. Covering its parent, it follows the parent's size.
class CardView : public QWidget
{
    Q_OBJECT

public:
    explicit CardView(QWidget *parent);

    void showCheck(const CheckPicture &picture);
    const CheckPicture &shown() const { return m_picture; }

    // Lies over the whole of its parent, on top, from now on.
    void coverParent();

protected:
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    CheckPicture m_picture;
};
