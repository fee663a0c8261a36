// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "checkPicture.h"

#include <QWidget>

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
