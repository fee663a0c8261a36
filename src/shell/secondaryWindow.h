#pragma once

#include <QPointer>
#include <QWidget>

// The secondary windows exist once each. The first request creates the
// window (its load step runs in `create`); a request while it exists only
// shows it and brings it to the front. A window that deletes itself when it
// closes is forgotten by the QPointer, so the next request creates it afresh.
template <class Window, class Create> Window *showSecondaryWindow(QPointer<Window> &slot, Create create)
{
    if (!slot)
        slot = create();
    if (slot) {
        slot->show();
        slot->raise();
        slot->activateWindow();
    }
    return slot.data();
}
