// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/mainwindow/layoutFit.h"

#include <QTest>

// The factor the main window is laid out at, for the screens halls have.
class TestLayoutFit : public QObject
{
    Q_OBJECT

private slots:
    void factorForTheAvailableArea_data()
    {
        // The design: a client area of 1282 x 674 pixels below a menu bar of
        // 22. Frames: none (no window manager) and openbox's, 1 pixel each
        // side, 20 above and 5 below.
        QTest::addColumn<QSize>("available");
        QTest::addColumn<QSize>("frame");
        QTest::addColumn<double>("factor");
        const QSize none(0, 0);
        const QSize openbox(2, 25);
        QTest::newRow("desktop 1600 x 1000") << QSize(1600, 1000) << openbox << 1.0;
        QTest::newRow("laptop 1366 x 768") << QSize(1366, 768) << openbox << 1.0;
        QTest::newRow("the design size exactly") << QSize(1282, 696) << none << 1.0;
        QTest::newRow("one pixel narrower") << QSize(1281, 696) << none << 0.999;
        QTest::newRow("one pixel lower") << QSize(1282, 695) << none << 0.998;
        QTest::newRow("television 1280 x 720") << QSize(1280, 720) << none << 0.998;
        QTest::newRow("television 1280 x 720, framed") << QSize(1280, 720) << openbox << 0.996;
        QTest::newRow("projector 1024 x 768") << QSize(1024, 768) << none << 0.798;
        QTest::newRow("projector 1024 x 768, framed") << QSize(1024, 768) << openbox << 0.797;
        QTest::newRow("1920 x 1080 at scale 2") << QSize(960, 540) << none << 0.748;
        QTest::newRow("1920 x 1080 at scale 2, framed") << QSize(960, 540) << QSize(1, 13) << 0.748;
        QTest::newRow("projector 800 x 600") << QSize(800, 600) << none << 0.624;
        QTest::newRow("projector 800 x 600, framed") << QSize(800, 600) << openbox << 0.622;
        QTest::newRow("wide and low: the height binds") << QSize(1600, 500) << openbox << 0.682;
        // A line of text of 13 pixels stays 8 high: never below 0.616.
        QTest::newRow("640 x 480") << QSize(640, 480) << none << 0.616;
        QTest::newRow("a panel's worth of screen") << QSize(1600, 40) << openbox << 0.616;
        QTest::newRow("no room at all") << QSize(0, 0) << openbox << 0.616;
    }
    void factorForTheAvailableArea()
    {
        QFETCH(QSize, available);
        QFETCH(QSize, frame);
        QFETCH(double, factor);
        QCOMPARE(LayoutFit::factor(available, frame, QSize(1282, 696)), factor);
    }
};

QTEST_GUILESS_MAIN(TestLayoutFit)
#include "tst_layoutfit.moc"
