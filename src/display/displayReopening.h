// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <optional>

// When the players' display comes back by itself. A screen that drops out
// (an HDMI resync, the projector switched to another input) takes the
// display with it; when that screen, or any screen but the caller's own,
// comes back, the display opens there again. It does so only when it was
// showing at the moment its screen went: a display the caller closed, or
// opened or closed again since, stays as the caller left it.
class DisplayReopening
{
public:
    // The caller opened or closed the display: nothing is waiting.
    void callerChose();
    // The display was showing on the screen with this name when it went.
    void screenLost(const QString &name);
    // A screen has come: whether the display opens on it now. It opens on
    // the screen it was lost with, or on any other that is not the one the
    // main window stands on.
    bool screenCame(const QString &name, bool mainWindowsScreen);
    bool waiting() const { return m_lost.has_value(); }

private:
    std::optional<QString> m_lost;
};
