// SPDX-License-Identifier: GPL-3.0-or-later
#include "displayReopening.h"

void DisplayReopening::callerChose()
{
    m_lost.reset();
}

void DisplayReopening::screenLost(const QString &name)
{
    m_lost = name;
}

bool DisplayReopening::screenCame(const QString &name, bool mainWindowsScreen)
{
    if (!m_lost || (name != *m_lost && mainWindowsScreen))
        return false;
    // Cleared before answering, so one loss gives one reopening: a second screen that comes later
    // finds nothing waiting.
    m_lost.reset();
    return true;
}
