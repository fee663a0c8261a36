#pragma once

#include "testAppData.h"

#include <QMessageBox>
#include <QString>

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

    // The steps of a caller, taken by the route the window system takes:
    // keys go to whichever widget has the focus, clicks to the real button.
    static void type(const QString &text);
    static void pressKey(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    static void typeAndEnter(const QString &text);
    void call(int n);
    // The answer the next message box gets instead of waiting for a person.
    static void answerNext(QMessageBox::StandardButton answer);

private:
    TestAppData m_appData;
    frmMain *m_form = nullptr;
};
