// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "cardCheck.h"
#include "cardNumbers.h"

#include <QFont>
#include <QRectF>

class QPainter;

// A bingo card as players hold it, black on white: BINGO over its five
// columns, the numbers in bold, FREE in the centre, "Series S, card N"
// beneath. The same picture is printed, shown in the check window and on
// the players' display; only the last two daub and outline cells.
namespace CardPainter {

// The card fills `box`, which has the card's shape (CardSheet::aspect);
// sizes follow the box, in the painter's units.
void paint(QPainter &painter, const QRectF &box, const CardNumbers::Card &card,
           const CardCheck::Marks *marks = nullptr);

// "Series S, card N".
QString caption(int series, int number);

// The face of the cards' texts, bold, at a size in the painter's units.
QFont font(double pixels);

} // namespace CardPainter
