#pragma once

#include "testAppData.h"

#include <memory>

class frmMain;

// Starts the program as main() does, with a fresh AppData, a recording
// voice and no message box left to answer, and waits for the window.
class KalvexFixture
{
public:
    KalvexFixture();
    ~KalvexFixture();

    frmMain *start();
    frmMain *form() const { return m_form; }
    QString settingsFile() const;
    const TestAppData &appData() const { return m_appData; }
    void finish();

private:
    TestAppData m_appData;
    frmMain *m_form = nullptr;
};
