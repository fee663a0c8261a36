// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "mainWindowAccess.h"
#include "testAppData.h"

#include <QColor>
#include <QList>
#include <QMessageBox>
#include <QPointer>
#include <QString>
#include <QTest>

#include <memory>

class frmMain;
class QWidget;

// Runs a check helper (a void function with QCOMPARE or QVERIFY inside) in a
// test function: a failed check ends the test there, as it would had the
// check been written in the test itself.
#define KALVEX_CHECK(check)                                                                                            \
    do {                                                                                                               \
        check;                                                                                                         \
        if (QTest::currentTestFailed())                                                                                \
            return;                                                                                                    \
    } while (false)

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
    // Waits until the window system has shown the window and made it the
    // active one, the one keys go to.
    static bool waitForActive(QWidget *window);

    // The steps of a caller, taken by the route the window system takes:
    // keys go to an open menu, else to whichever widget has the focus;
    // clicks to the real button.
    static void type(const QString &text);
    static void pressKey(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    static void typeAndEnter(const QString &text);
    void call(int n);
    // Clicks into the Font Size box and selects its text, so that what is
    // typed next replaces it.
    void clickFontSizeBox();
    // The answer the next message box gets instead of waiting for a person.
    static void answerNext(QMessageBox::StandardButton answer);

    // What the board shows: the colour of number n on the players' board,
    // the numbers shown red, and how many numbers the register holds called.
    QColor boardColor(int n) const;
    QList<int> redNumbers() const;
    int markedCount() const;
    // After an operation the focus is back in the empty entry box.
    void verifyFocusBackInEmptyEntry() const;
    // Every number button's colour matches its number's marks.
    void verifyButtonsMirrorFlags() const;

private:
    TestAppData m_appData;
    // A window closed with the event loop running deletes itself.
    QPointer<frmMain> m_form;
};
