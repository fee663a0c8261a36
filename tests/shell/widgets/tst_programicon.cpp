// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/widgets/programIcon.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QTest>

// The program's icon reads the pixels the build stored from the PNGs, and
// only when first asked for them; what it gives must be what an icon made of
// the same PNGs gives at once, at every size and scale the window systems
// ask for.
class TestProgramIcon : public QObject
{
    Q_OBJECT

private:
    static QIcon readAtOnce()
    {
        QIcon icon;
        for (int side : {KALVEX_WINDOW_ICON_SIZES})
            icon.addFile(QStringLiteral(KALVEX_ICON_DIR "/%1x%1.png").arg(side));
        return icon;
    }

    static QImage painted(const QIcon &icon, int side, qreal ratio)
    {
        QImage image(QSize(side, side) * ratio, QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(ratio);
        image.fill(Qt::transparent);
        QPainter p(&image);
        icon.paint(&p, QRect(0, 0, side, side));
        return image;
    }

private slots:
    void sameAsReadAtOnce_data()
    {
        QTest::addColumn<int>("side");
        QTest::addColumn<qreal>("ratio");
        for (int side : {8, 16, 20, 32, 48, 100, 256, 400}) {
            for (qreal ratio : {1.0, 1.5, 2.0})
                QTest::addRow("%d at %g", side, ratio) << side << ratio;
        }
    }

    void sameAsReadAtOnce()
    {
        QFETCH(int, side);
        QFETCH(qreal, ratio);
        const QIcon expected = readAtOnce();
        const QSize size(side, side);
        // Each case on a fresh icon, so that no earlier question has read
        // the files first.
        QCOMPARE(programIcon().pixmap(size, ratio).toImage(), expected.pixmap(size, ratio).toImage());
        QCOMPARE(programIcon().pixmap(size, ratio).devicePixelRatio(), expected.pixmap(size, ratio).devicePixelRatio());
        QCOMPARE(programIcon().pixmap(size).toImage(), expected.pixmap(size).toImage());
        QCOMPARE(programIcon().actualSize(size), expected.actualSize(size));
        QCOMPARE(painted(programIcon(), side, ratio), painted(expected, side, ratio));
        QCOMPARE(programIcon().pixmap(size, QIcon::Disabled).toImage(),
                 expected.pixmap(size, QIcon::Disabled).toImage());
    }

    void sizesAndCopies()
    {
        const QIcon icon = programIcon();
        QVERIFY(!icon.isNull());
        QCOMPARE(icon.availableSizes(), readAtOnce().availableSizes());
        // The window manager is handed every size at start-up: from a task
        // bar's to a window switcher's, and no larger.
        QVERIFY(icon.availableSizes().contains(QSize(16, 16)));
        QVERIFY(icon.availableSizes().contains(QSize(128, 128)));
        for (const QSize &size : icon.availableSizes())
            QVERIFY2(size.width() <= 128, qPrintable(QStringLiteral("%1 pixels").arg(size.width())));
        QCOMPARE(icon.availableSizes(QIcon::Active), readAtOnce().availableSizes(QIcon::Active));
        // A copy made before the files are read shows the same pixels.
        QIcon copy = programIcon();
        const QIcon original = copy;
        copy.detach();
        QCOMPARE(copy.pixmap(32).toImage(), readAtOnce().pixmap(32).toImage());
        QCOMPARE(original.pixmap(32).toImage(), readAtOnce().pixmap(32).toImage());
    }
};

QTEST_MAIN(TestProgramIcon)
#include "tst_programicon.moc"
