// SPDX-License-Identifier: GPL-3.0-or-later
#include "kalvexTest.h"
#include "testHooks.h"

#include "printing/printDialog.h"
#include "shell/errors/messageBox.h"

#include <QTest>

void KalvexTest::init()
{
    beforeStart();
    if (QTest::currentTestFailed())
        return;
    m_kalvex = new KalvexFixture;
    f = m_kalvex->start();
    started();
}

void KalvexTest::cleanup()
{
    const int answers = TestHooks::pendingMessageBoxAnswers();
    const int printerAnswers = TestHooks::pendingPrintDialogAnswers();
    const QList<MessageBox::Shown> shown = TestHooks::shownMessageBoxes();
    // The program goes first, so a failed check below leaves nothing running
    // into the next test.
    delete m_kalvex;
    m_kalvex = nullptr;
    f = nullptr;
    finished();
    QCOMPARE(answers, 0);
    QCOMPARE(printerAnswers, 0);
    QVERIFY2(shown.isEmpty(), qPrintable(QStringLiteral("a message box was left unread: ") + shown.value(0).text));
}
