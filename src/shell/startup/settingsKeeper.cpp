// SPDX-License-Identifier: GPL-3.0-or-later
#include "settingsKeeper.h"

#include "modMain.h"
#include "shell/errors/messageBox.h"
#include "shell/settings/mod_ini_Stuff.h"
#include "shell/settings/savedSettings.h"

#include <QDir>

#include <cstdio>
#include <cstdlib>

namespace {

// What is still to be saved should the process end without returning to
// the event loop: the toolkit ends it with exit() when the X connection
// breaks. Plain values, read by a handler that runs at exit().
struct AtExit
{
    bool pending = false;
    QString fontSize;
    QString seconds;
};
AtExit g_atExit;

void saveAtExit()
{
    if (!g_atExit.pending)
        return;
    g_atExit.pending = false;
    QString failure;
    if (!modMain::SaveValues(g_atExit.fontSize, g_atExit.seconds, &failure))
        std::fprintf(stderr, "%s\n", qPrintable(SettingsKeeper::failureText(mod_ini_Stuff::IniFile, failure)));
}

} // namespace

SettingsKeeper::SettingsKeeper(SavedSettings &settings, QObject *parent)
    : QObject(parent)
    , m_settings(settings)
{
    static const bool registered = std::atexit(saveAtExit) == 0;
    Q_UNUSED(registered);
    m_timer.setSingleShot(true);
    m_timer.setInterval(saveDelayMs);
    connect(&m_timer, &QTimer::timeout, this, &SettingsKeeper::saveNow);
}

SettingsKeeper::~SettingsKeeper()
{
    g_atExit.pending = false;
}

void SettingsKeeper::changed()
{
    const Pair values {m_settings.fontSize(), m_settings.autoCallSeconds()};
    g_atExit = {values != m_written, values.first, values.second};
    m_timer.start();
}

void SettingsKeeper::saveNow()
{
    m_timer.stop();
    const Pair values {m_settings.fontSize(), m_settings.autoCallSeconds()};
    if (values != m_written)
        save(values);
}

void SettingsKeeper::saveAtEnd(bool told)
{
    m_timer.stop();
    // The end saves in any case, a file written meanwhile by someone else
    // included; only what this run has just written is not written again.
    const Pair values {m_settings.fontSize(), m_settings.autoCallSeconds()};
    if (values != m_written || !m_failure.isEmpty())
        save(values);
    g_atExit.pending = false;
    if (!m_failure.isEmpty() && !m_told) {
        m_told = true;
        const QString text = failureText(mod_ini_Stuff::IniFile, m_failure);
        if (told && !m_fromOutside)
            MessageBox::show(text, QMessageBox::Ok, QMessageBox::Warning);
        else
            std::fprintf(stderr, "%s\n", qPrintable(text));
    }
}

QString SettingsKeeper::failureText(const QString &file, const QString &reason)
{
    return QStringLiteral("Kalvex could not save its settings in %1: %2").arg(QDir::toNativeSeparators(file), reason);
}

bool SettingsKeeper::save(const Pair &values)
{
    QString failure;
    const bool done = modMain::SaveValues(values.first, values.second, &failure);
    if (done) {
        m_written = values;
        m_failure.clear();
    } else {
        m_failure = failure;
    }
    g_atExit.pending = !done;
    return done;
}
