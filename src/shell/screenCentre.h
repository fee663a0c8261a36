#pragma once

#include "twips.h"

#include <QScreen>
#include <QWidget>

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
