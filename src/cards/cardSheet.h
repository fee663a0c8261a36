// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLineF>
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

// The numbers' type size, in cells, and the height of a digit in the
// cards' bold face (Liberation Sans, metric twin of Arial) per unit of type
// size: a digit stands 0.34 of its cell high.
constexpr double digitSize = 0.5;
constexpr double digitHeightPerSize = 0.68;
constexpr double digitHeight(double cell)
{
    return cell * digitSize * digitHeightPerSize;
}

// Room kept free inside the printable area's edge, and between two
// neighbouring cards, where the cut marks run: enough to cut with scissors
// without touching a card.
constexpr double edgeMillimetres = 4;
constexpr double gapMillimetres = 8;

// One card on the page: the rectangle it covers, and whether it is turned a
// quarter turn (its top towards the page's left edge) to make better use
// of the page; a turned card's rectangle is wider than high.
struct Place
{
    QRectF box;
    bool turned = false;
};

struct Sheet
{
    int columns = 1;
    int rows = 1;
    // The cards in reading order, all of one size.
    std::vector<Place> cards;
    // A cell's side, in the page's units.
    double cell = 0;
    // Thin lines along the middle of each gap between cards, across the
    // whole printable area.
    std::vector<QLineF> cuts;
};

// The page whose printable area is `page` (device units, `perMillimetre`
// of them to a millimetre): of every arrangement of perPage cards in
// columns and rows, upright or turned, the one that gives the largest cards
// with the edge and the gaps kept free; at equal sizes, upright before
// turned and fewer columns first. Each card is centred in its share of the
// page.
Sheet layout(int perPage, const QRectF &page, double perMillimetre);

} // namespace CardSheet
