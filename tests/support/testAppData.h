// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtGlobal>

// A fresh, empty AppData folder for each test; nothing a test does reaches
// the user's real settings.
class TestAppData
{
public:
    TestAppData()
    {
        QStandardPaths::setTestModeEnabled(true);
        qputenv("AppData", m_dir.path().toUtf8());
    }
    ~TestAppData() { qunsetenv("AppData"); }

    QString path() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
};
