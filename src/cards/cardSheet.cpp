// SPDX-License-Identifier: GPL-3.0-or-later
#include "cardSheet.h"

#include <algorithm>

namespace CardSheet {

// Finds where equal cards stand on a page by trying each way to split the count into full columns
// and rows, upright and turned, and keeping the grid with the largest cell. Millimetres become
// device units once at the start, so the rectangles and cut lines come out in the page's own
// coordinates. The layout does not consult the list of allowed counts itself.
bool allowedCount(int perPage)
{
    return std::find(std::begin(allowedPerPage), std::end(allowedPerPage), perPage) != std::end(allowedPerPage);
}

Sheet layout(int perPage, const QRectF &page, double perMillimetre)
{
    // Zero or a negative count is laid out as one card; otherwise the column loop would not run
    // and no card would be placed.
    perPage = std::max(1, perPage);
    const double edge = edgeMillimetres * perMillimetre;
    const double gap = gapMillimetres * perMillimetre;
    const QRectF inner = page.adjusted(edge, edge, -edge, -edge);

    Sheet best;
    // Below any cell size the loop can give, so the first grid is taken even at cell 0, on a page
    // too small for its margins.
    best.cell = -1;
    for (bool turned : {false, true}) {
        for (int columns = 1; columns <= perPage; ++columns) {
            // Full grids only: 4 is tried as 1 x 4, 2 x 2 and 4 x 1.
            if (perPage % columns != 0)
                continue;
            const int rows = perPage / columns;
            const double slotWidth = (inner.width() - gap * (columns - 1)) / columns;
            const double slotHeight = (inner.height() - gap * (rows - 1)) / rows;
            const double across = turned ? heightInCells : 5;
            const double down = turned ? 5 : heightInCells;
            // The tighter direction sets the cell. A slot 100 wide and 134 high gives min(20, 20)
            // = 20 upright but min(14.9, 26.8) = 14.9 turned. Margins larger than the page make a
            // slot negative, which counts as 0.
            const double cell = std::max(0.0, std::min(slotWidth / across, slotHeight / down));
            // A larger card by a rounding error is not larger.
            if (cell > best.cell * (1 + 1e-9)) {
                best.columns = columns;
                best.rows = rows;
                best.cell = cell;
                best.cards.clear();
                for (int row = 0; row < rows; ++row) {
                    for (int column = 0; column < columns; ++column) {
                        const QPointF centre(inner.left() + (slotWidth + gap) * column + slotWidth / 2,
                                             inner.top() + (slotHeight + gap) * row + slotHeight / 2);
                        const double width = cell * across;
                        const double height = cell * down;
                        best.cards.push_back(
                            {QRectF(centre.x() - width / 2, centre.y() - height / 2, width, height), turned});
                    }
                }
                best.cuts.clear();
                for (int column = 1; column < columns; ++column) {
                    // With slots 100 wide and a gap of 8, the second slot starts at 108 and the
                    // cut runs at 104.
                    const double x = inner.left() + (slotWidth + gap) * column - gap / 2;
                    best.cuts.emplace_back(x, page.top(), x, page.bottom());
                }
                for (int row = 1; row < rows; ++row) {
                    const double y = inner.top() + (slotHeight + gap) * row - gap / 2;
                    best.cuts.emplace_back(page.left(), y, page.right(), y);
                }
            }
        }
    }
    best.cell = std::max(0.0, best.cell);
    return best;
}

} // namespace CardSheet
