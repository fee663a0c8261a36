// SPDX-License-Identifier: GPL-3.0-or-later
#include "textFit.h"

#include <QFontMetricsF>
#include <QTextDocument>
#include <QTextEdit>

#include <cmath>

namespace TextFit {

QSizeF room(const QTextEdit *view)
{
    // Taken from the view's own rectangle, which is set at once, rather
    // than from its viewport, which follows when the view is shown; the
    // views have no scroll bars.
    const double margin = view->document()->documentMargin();
    const QSize inside = view->contentsRect().size();
    return QSizeF(inside.width() - 2 * margin, inside.height() - 2 * margin);
}

double rowsHeight(const QFont &font, int rows, const QPaintDevice *device)
{
    const QFontMetricsF metrics(font, device);
    return (rows - 1) * metrics.lineSpacing() + metrics.ascent();
}

bool fits(const QFont &font, const QStringList &lines, QSizeF room, int rows, const QPaintDevice *device)
{
    if (rowsHeight(font, rows, device) > room.height())
        return false;
    const QFontMetricsF metrics(font, device);
    for (const QString &line : lines) {
        if (metrics.horizontalAdvance(line) > room.width())
            return false;
    }
    return true;
}

double points(QFont font, double points, const QStringList &lines, QSizeF room, int rows, const QPaintDevice *device)
{
    font.setPointSizeF(points);
    if (fits(font, lines, room, rows, device))
        return points;
    // Glyphs are hinted to whole pixels, so the advance does not follow the
    // size smoothly: the search keeps a size that fits below one that does
    // not, down to a hundredth of a point.
    double below = 0.01;
    double above = points;
    while (above - below > 0.01) {
        const double middle = std::round((below + above) * 50) / 100;
        if (middle <= below || middle >= above)
            break;
        font.setPointSizeF(middle);
        if (fits(font, lines, room, rows, device))
            below = middle;
        else
            above = middle;
    }
    return below;
}

double pointsForCapHeight(QFont font, double pixels, const QPaintDevice *device)
{
    // Hinting rounds the capitals to whole pixels: the search keeps a size
    // that is high enough above one that is not.
    double below = 0.01;
    double above = 72;
    while (above - below > 0.01) {
        const double middle = std::round((below + above) * 50) / 100;
        if (middle <= below || middle >= above)
            break;
        font.setPointSizeF(middle);
        if (QFontMetricsF(font, device).capHeight() >= pixels)
            above = middle;
        else
            below = middle;
    }
    return above;
}

} // namespace TextFit
