// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "kalvexFixture.h"
#include "testHooks.h"

#include <QObject>

class frmMain;

// The base of every test class that runs the whole program: before each test
// function the program starts afresh, as main() starts it; after it the
// program is torn down and the test fails if anything was left behind (an
// answer queued for a message box or the printer dialog and never used, or a
// message box shown that the test did not read and clear). A test that
// expects boxes reads them and ends with TestHooks::clearShownMessageBoxes(), so any
// other box fails it.
class KalvexTest : public QObject
{
    Q_OBJECT

protected:
    // Steps of a test class around the start and the end of the program.
    virtual void beforeStart() { }
    virtual void started() { }
    virtual void finished() { }

    KalvexFixture *m_kalvex = nullptr;
    frmMain *f = nullptr;

protected slots:
    void init();
    void cleanup();
};
