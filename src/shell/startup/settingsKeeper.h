// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QString>
#include <QTimer>

#include <optional>
#include <utility>

class SavedSettings;

// Keeps the settings file up to date while the program runs, so that no
// way of ending it loses a change: a second after the last change of
// either setting they are saved, and again as the program ends, whether by
// its window, by File > Exit, by SIGTERM or SIGHUP, at the session's end or
// when the toolkit ends the process because the display went away.
//
// A save that fails is told once, naming the file and the reason, as the
// program ends: in a box, whose answer is all the end waits for, or on
// standard error when the end came from outside (a signal, a lost display),
// where nobody could answer a box. The file already there stays whole.
class SettingsKeeper : public QObject
{
    Q_OBJECT

public:
    // How long after the last change of a setting it is saved.
    static constexpr int saveDelayMs = 1000;

    explicit SettingsKeeper(SavedSettings &settings, QObject *parent = nullptr);
    ~SettingsKeeper() override;

    // A setting has changed: it is saved once changes have stopped for
    // saveDelayMs.
    void changed();
    // Saves now what is not saved yet; a failure is told at the end.
    void saveNow();
    // The last save, as the program ends; with told false a failure goes to
    // standard error rather than into a box.
    void saveAtEnd(bool told = true);
    // The end came from outside the program: no box is shown.
    void endingFromOutside() { m_fromOutside = true; }

    // The text that tells of a failed save.
    static QString failureText(const QString &file, const QString &reason);

private:
    using Pair = std::pair<QString, QString>;
    bool save(const Pair &values);

    SavedSettings &m_settings;
    QTimer m_timer;
    std::optional<Pair> m_written;
    QString m_failure;
    bool m_told = false;
    bool m_fromOutside = false;
};
