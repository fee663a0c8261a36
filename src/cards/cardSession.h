// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "checkPicture.h"

#include <QPointer>

class CardView;
class frmCheckCard;

// The main window's hold on the cards: the series last used this run (the
// settings file does not keep it), the check window while it is open with
// the entry it checked, and the check as the players' display shows it.
struct CardSession
{
    int series = 1;
    QPointer<frmCheckCard> window;
    QString checkedSeries;
    QString checkedNumber;
    QPointer<CardView> onDisplay;
    CheckPicture shown;
};
