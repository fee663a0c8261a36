// SPDX-License-Identifier: GPL-3.0-or-later
#include "displayScreen.h"

namespace DisplayScreen {

int choose(const QList<QRect> &screens, int mainScreen)
{
    if (screens.size() == 1)
        return 0;
    // Stays -1 when the list is empty; a mainScreen of -1 excludes no screen.
    int best = -1;
    qint64 bestArea = -1;
    for (int i = 0; i < screens.size(); ++i) {
        if (i == mainScreen)
            continue;
        // Widened before multiplying, so a large screen's area cannot overflow int.
        const qint64 area = qint64(screens[i].width()) * screens[i].height();
        if (area > bestArea) {
            best = i;
            bestArea = area;
        }
    }
    return best;
}

} // namespace DisplayScreen
