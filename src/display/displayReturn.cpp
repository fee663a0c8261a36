// SPDX-License-Identifier: GPL-3.0-or-later
#include "displayReturn.h"

void DisplayReturn::callerChose()
{
    m_lost.reset();
}

void DisplayReturn::screenLost(const QString &name)
{
    m_lost = name;
}

bool DisplayReturn::screenCame(const QString &name, bool mainWindowsScreen)
{
    // With nothing lost, every screen is refused. After losing "A", "A" is accepted even under the
    // main window.
    if (!m_lost || (name != *m_lost && mainWindowsScreen))
        return false;
    m_lost.reset();
    return true;
}
