// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QRectF>

#include <vector>

// Where the cards stand on a printed page, and the shape of one card.
namespace CardSheet {

// The numbers of cards a page can hold.
constexpr int allowedPerPage[] = {1, 2, 4, 6};
bool allowedCount(int perPage);

// A card is five cells wide; its height takes the BINGO heading, five rows
// and the caption line beneath.
constexpr double headingRows = 1.0;
constexpr double captionRows = 0.7;
constexpr double heightInCells = headingRows + 5 + captionRows;
constexpr double aspect = 5 / heightInCells;

// The columns and rows of cards on a page: 1 x 1, 1 x 2, 2 x 2, 2 x 3 on a
// page taller than wide; the other way round on a wide page.
struct Grid
{
    int columns;
    int rows;
};
Grid grid(int perPage, const QSizeF &page);

// The boxes of the cards on a page whose printable area is `page` (device
// units), in reading order: each box has the card's shape, lies a margin in
// from the printable area's edge, and is centred in its share of the page.
std::vector<QRectF> boxes(int perPage, const QRectF &page, double margin);

} // namespace CardSheet
