// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QPointer>
#include <QWidget>

// The secondary windows exist once each. The first request creates the
// window (its load step runs in `create`); a request while it exists only
// shows it and brings it to the front. A window that deletes itself when it
// closes is forgotten by the QPointer, so the next request creates it afresh.
// A window the window manager has minimised is restored: the help window
// and the About box have no task bar entry, and for every one of them the
// menu item is where the caller looks for it again.
template <class Window, class Create> Window *showSecondaryWindow(QPointer<Window> &slot, Create create)
{
    if (!slot)
        slot = create();
    if (slot) {
        if (slot->windowState() & Qt::WindowMinimized)
            slot->setWindowState(slot->windowState() & ~Qt::WindowMinimized);
        slot->show();
        slot->raise();
        slot->activateWindow();
    }
    return slot.data();
}
