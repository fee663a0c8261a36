// SPDX-License-Identifier: GPL-3.0-or-later
// The players' display's layout on the screens of a hall: for each screen,
// the height of a board digit's ink in the real font at the size the layout
// chooses, whether all 75 numbers stand unwrapped in their cells on the
// screen, the board's share of the screen, and the count's size against the
// board's. Beside it, the time one layout takes.
// Goals (digit ink): 1920 x 1080 at least 52 px, 1024 x 768 at least 28 px,
// 1080 x 1920 at least 48 px.
// Usage: bench_display_fit [--runs N]   (default 2000 layouts a screen)

#include "benchStats.h"
#include "desktopScreen.h"
#include "display/displayFit.h"
#include "display/displayFont.h"

#include <QElapsedTimer>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPixmap>

#include <cstdio>
#include <cstring>
#include <vector>

namespace {

struct Screen
{
    QSize size;
    double goal; // px of digit ink
};

// The rows of ink of the ten digits at that size, top to bottom: the height
// a player reads.
int digitInkHeight(double points)
{
    const QFont font = DisplayFont::at(points);
    const QFontMetricsF metrics(font);
    // A pixmap has the screen's resolution, as the display has.
    QPixmap pixmap(int(metrics.horizontalAdvance(QStringLiteral("0123456789"))) + 8, int(metrics.height()) + 8);
    pixmap.fill(Qt::white);
    QPainter p(&pixmap);
    p.setFont(font);
    p.setPen(Qt::black);
    p.drawText(QPointF(4, 4 + metrics.ascent()), QStringLiteral("0123456789"));
    p.end();
    const QImage image = pixmap.toImage().convertToFormat(QImage::Format_Grayscale8);
    int top = image.height(), bottom = -1;
    for (int y = 0; y < image.height(); ++y) {
        const uchar *line = image.constScanLine(y);
        for (int x = 0; x < image.width(); ++x) {
            if (line[x] < 128) {
                top = std::min(top, y);
                bottom = std::max(bottom, y);
                break;
            }
        }
    }
    return bottom - top + 1;
}

// Every number's cell on the screen, apart from the others, and wide enough
// for the number in the real font: no number wraps or is cut.
bool allNumbersUnwrapped(const DisplayFit::Layout &l, const QSize &screen)
{
    const QFontMetricsF metrics(DisplayFont::at(l.boardPoints));
    const QRectF whole(QPointF(0, 0), QSizeF(screen));
    std::vector<QRectF> cells;
    for (int n = 1; n <= 75; ++n) {
        const QRectF cell = DisplayFit::numberBox(l, n);
        if (!whole.contains(cell) || metrics.horizontalAdvance(QString::number(n)) > cell.width() * 1.02) {
            std::printf("number %d: cell %.1f,%.1f %.1fx%.1f\n", n, cell.x(), cell.y(), cell.width(), cell.height());
            return false;
        }
        // Cells may touch, never overlap.
        const QRectF inside = cell.adjusted(0.01, 0.01, -0.01, -0.01);
        for (const QRectF &other : cells)
            if (other.intersects(inside))
                return false;
        cells.push_back(cell);
    }
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    int runs = 2000;
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--runs") == 0)
            runs = std::max(1, std::atoi(argv[i + 1]));
    useScreens(R"({"name": "screen", "x": 0, "y": 0, "width": 1920, "height": 1080,
                   "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1})");
    QGuiApplication app(argc, argv);
    QPixmap device(1, 1);
    const DisplayFit::FontMeasures measures = DisplayFont::measures(&device);

    const std::vector<Screen> screens {{{1920, 1080}, 52}, {{1024, 768}, 28}, {{1080, 1920}, 48},
                                       {{1280, 720}, 0},   {{1366, 768}, 0},  {{3840, 2160}, 0}};
    bool met = true;
    std::printf("%-10s %-8s %8s %9s %8s %10s %8s %s\n", "screen", "board", "points", "digit ink", "goal", "board area",
                "count pt", "75 numbers");
    for (const Screen &s : screens) {
        const DisplayFit::Layout l = DisplayFit::fit(s.size, measures);
        const int ink = digitInkHeight(l.boardPoints);
        const QRectF board = l.letters.united(l.numbers);
        const double share = board.width() * board.height() / (double(s.size.width()) * s.size.height());
        const bool unwrapped = allNumbersUnwrapped(l, s.size);
        const bool ok = ink >= s.goal && unwrapped && share >= 0.5 && l.count.points <= l.boardPoints;
        met = met && ok;
        char goal[16] = "-";
        if (s.goal > 0)
            std::snprintf(goal, sizeof goal, ">= %.0f", s.goal);
        std::printf("%4dx%-5d %-8s %8.1f %6d px %8s %9.0f%% %8.1f %s\n", s.size.width(), s.size.height(),
                    l.columns ? "columns" : "rows", l.boardPoints, ink, goal, 100 * share, l.count.points,
                    unwrapped ? "unwrapped" : "WRAPPED OR CUT");
    }

    std::vector<qint64> ns;
    QElapsedTimer clock;
    for (int i = 0; i < runs; ++i) {
        clock.start();
        const DisplayFit::Layout l = DisplayFit::fit(screens[size_t(i) % screens.size()].size, measures);
        ns.push_back(clock.nsecsElapsed());
        if (l.boardPoints <= 0)
            return 1;
    }
    Bench::print("one layout", Bench::stats(ns));
    std::printf("goals %s\n", met ? "met" : "NOT met");
    return met ? 0 : 2;
}
