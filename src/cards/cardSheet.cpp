// SPDX-License-Identifier: GPL-3.0-or-later
#include "cardSheet.h"

#include <algorithm>

namespace CardSheet {

// Turns a number of cards per page into a grid, and the grid into card-shaped boxes. The page
// inside the margin is shared equally among the grid's slots, and one box, the same size for all,
// is centred in each. Nothing is kept between calls. A count outside the allowed ones is not
// refused by the layout: it gives a single card.
bool allowedCount(int perPage)
{
    return std::find(std::begin(allowedPerPage), std::end(allowedPerPage), perPage) != std::end(allowedPerPage);
}

Grid grid(int perPage, const QSizeF &page)
{
    Grid g {1, 1};
    switch (perPage) {
    case 2:
        g = {1, 2};
        break;
    case 4:
        g = {2, 2};
        break;
    case 6:
        g = {2, 3};
        break;
    default:
        break;
    }
    if (page.width() > page.height())
        std::swap(g.columns, g.rows);
    return g;
}

std::vector<QRectF> boxes(int perPage, const QRectF &page, double margin)
{
    const Grid g = grid(perPage, page.size());
    const QRectF inner = page.adjusted(margin, margin, -margin, -margin);
    const double slotWidth = inner.width() / g.columns;
    const double slotHeight = inner.height() / g.rows;
    // The margin also stands between neighbouring cards.
    const double room
        = std::min(slotWidth - (g.columns > 1 ? margin : 0), (slotHeight - (g.rows > 1 ? margin : 0)) * aspect);
    // On a 200 x 300 page with margin 10 and two cards, the slots are 180 x 140, so room is
    // min(180, 130 * 5 / 6.7), about 97, and the height 130. Margins too large for the page give
    // empty boxes, not negative ones.
    const double width = std::max(0.0, room);
    const double height = width / aspect;
    std::vector<QRectF> made;
    for (int row = 0; row < g.rows; ++row) {
        for (int column = 0; column < g.columns; ++column) {
            const QPointF centre(inner.left() + slotWidth * (column + 0.5), inner.top() + slotHeight * (row + 0.5));
            made.emplace_back(centre.x() - width / 2, centre.y() - height / 2, width, height);
        }
    }
    return made;
}

} // namespace CardSheet
