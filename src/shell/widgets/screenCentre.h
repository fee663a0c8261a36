// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "twips.h"

#include <QScreen>
#include <QWidget>

#include <algorithm>

// Places a window centred on its screen at its outer size, computed in twips
// as the window system reports them; on a screen smaller than the window the
// position is negative.
inline void centreOnScreen(QWidget *window)
{
    const QRect screenRect = window->screen()->geometry();
    const float screenWidth = float(Twips::fromPixels(screenRect.width()));
    const float screenHeight = float(Twips::fromPixels(screenRect.height()));
    const float width = float(Twips::fromPixels(window->frameGeometry().width()));
    const float height = float(Twips::fromPixels(window->frameGeometry().height()));
    const float top = screenHeight / 2 - height / 2;
    const float left = screenWidth / 2 - width / 2;
    window->move(screenRect.x() + Twips::toPixels(left), screenRect.y() + Twips::toPixels(top));
}

// Opens a window of the given size (inside its frame) where the caller can
// reach all of it. When it fits in the screen's available area (the screen
// less its panels) with its frame, it is centred as above. Otherwise it takes
// as much of that area as there is, never less than minimum, and is centred
// where it fits; where it does not fit, its frame's top left (the title bar
// and the menus) stays on the screen.
inline void placeOnScreen(QWidget *window, QSize size, QSize minimum)
{
    const QRect available = window->screen()->availableGeometry();
    const QRect frame = window->frameGeometry();
    const QRect inner = window->geometry();
    const int frameWidth = frame.width() - inner.width();
    const int frameHeight = frame.height() - inner.height();
    if (size.width() + frameWidth <= available.width() && size.height() + frameHeight <= available.height()) {
        if (window->size() != size)
            window->resize(size);
        centreOnScreen(window);
        return;
    }
    const int width = std::max(minimum.width(), std::min(size.width(), available.width() - frameWidth));
    const int height = std::max(minimum.height(), std::min(size.height(), available.height() - frameHeight));
    window->resize(width, height);
    const int left = available.x() + std::max(0, (available.width() - width - frameWidth) / 2);
    const int top = available.y() + std::max(0, (available.height() - height - frameHeight) / 2);
    window->move(left, top);
}
