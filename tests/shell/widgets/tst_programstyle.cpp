// SPDX-License-Identifier: GPL-3.0-or-later
#include "kalvexFixture.h"
#include "shell/widgets/programStyle.h"

#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QStyleFactory>
#include <QStyleOption>
#include <QTest>
#include <QToolButton>

// The application's style is the one the toolkit chose (or -style named),
// set once; it answers as that style does, except that a menu bar's
// overflow icon is read when it is first drawn, not when the bar is built.
class TestProgramStyle : public QObject
{
    Q_OBJECT

    // Counts how often the overflow icon is read from it.
    class CountingStyle : public QProxyStyle
    {
    public:
        using QProxyStyle::QProxyStyle;
        QIcon standardIcon(StandardPixmap which, const QStyleOption *option, const QWidget *widget) const override
        {
            if (which == SP_ToolBarHorizontalExtensionButton)
                ++reads;
            return QProxyStyle::standardIcon(which, option, widget);
        }
        mutable int reads = 0;
    };

    static QImage image(const QIcon &icon, int side, qreal ratio, QIcon::Mode mode)
    {
        return icon.pixmap(QSize(side, side), ratio, mode).toImage();
    }

private slots:
    void answersAsItsBaseStyle_data()
    {
        QTest::addColumn<int>("which");
        QTest::addColumn<bool>("withOption");
        QTest::newRow("overflow icon, as a menu bar asks") << int(QStyle::SP_ToolBarHorizontalExtensionButton) << false;
        QTest::newRow("overflow icon, with an option") << int(QStyle::SP_ToolBarHorizontalExtensionButton) << true;
        QTest::newRow("message box warning") << int(QStyle::SP_MessageBoxWarning) << false;
        QTest::newRow("vertical overflow icon") << int(QStyle::SP_ToolBarVerticalExtensionButton) << false;
    }
    void answersAsItsBaseStyle()
    {
        QFETCH(int, which);
        QFETCH(bool, withOption);
        const auto sp = QStyle::StandardPixmap(which);
        std::unique_ptr<QStyle> base(QStyleFactory::create(QStringLiteral("Fusion")));
        ProgramStyle style(QStyleFactory::create(QStringLiteral("Fusion")));
        QStyleOption option;
        const QStyleOption *given = withOption ? &option : nullptr;
        const QIcon expected = base->standardIcon(sp, given);
        const QIcon icon = style.standardIcon(sp, given);
        QVERIFY(!expected.isNull());
        QVERIFY(!icon.isNull());
        for (QIcon::Mode mode : {QIcon::Normal, QIcon::Disabled, QIcon::Active, QIcon::Selected}) {
            QCOMPARE(icon.availableSizes(mode), expected.availableSizes(mode));
            for (int side : {8, 12, 16, 24, 32, 64}) {
                QCOMPARE(icon.actualSize(QSize(side, side), mode), expected.actualSize(QSize(side, side), mode));
                for (qreal ratio : {1.0, 1.5, 2.0})
                    QCOMPARE(image(icon, side, ratio, mode), image(expected, side, ratio, mode));
            }
        }
        // Copies read before and after the first use draw the same; one
        // drawn only after its style has gone draws nothing, and lives.
        const QIcon unread = style.standardIcon(sp, given);
        QIcon read = style.standardIcon(sp, given);
        read.pixmap(16);
        QCOMPARE(image(read, 16, 1, QIcon::Normal), image(expected, 16, 1, QIcon::Normal));
        QCOMPARE(image(unread, 16, 1, QIcon::Normal), image(expected, 16, 1, QIcon::Normal));
        auto *gone = new ProgramStyle(QStyleFactory::create(QStringLiteral("Fusion")));
        const QIcon orphan = gone->standardIcon(sp, given);
        delete gone;
        orphan.pixmap(16);
    }

    void aMenuBarReadsItsOverflowIconOnlyWhenItShows()
    {
        auto *counting = new CountingStyle(QStyleFactory::create(QStringLiteral("Fusion")));
        QApplication::setStyle(new ProgramStyle(counting));
        QMainWindow window;
        window.menuBar()->addMenu(QStringLiteral("File"));
        window.menuBar()->addMenu(QStringLiteral("Help"));
        window.resize(400, 300);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.repaint();
        QCOMPARE(counting->reads, 0);

        // Menus that no longer fit bring the button out, with the style's icon.
        for (int i = 0; i < 20; ++i)
            window.menuBar()->addMenu(QStringLiteral("Menu %1").arg(i));
        auto *overflow = window.menuBar()->findChild<QToolButton *>(QStringLiteral("qt_menubar_ext_button"));
        QVERIFY(overflow);
        QTRY_VERIFY(overflow->isVisible());
        overflow->repaint();
        QCOMPARE(counting->reads, 1);
        std::unique_ptr<QStyle> fusion(QStyleFactory::create(QStringLiteral("Fusion")));
        QCOMPARE(image(overflow->icon(), 16, 1, QIcon::Normal),
                 image(fusion->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton), 16, 1, QIcon::Normal));
    }

    // Start-up keeps the style it finds under its own, once however often
    // the window is made.
    void startUpWrapsTheChosenStyleOnce()
    {
        QApplication::setStyle(QStringLiteral("Windows"));
        KalvexFixture k;
        k.start();
        k.start();
        auto *style = qobject_cast<ProgramStyle *>(QApplication::style());
        QVERIFY(style);
        QCOMPARE(style->baseStyle()->name().toLower(), QStringLiteral("windows"));
    }
};

QTEST_MAIN(TestProgramStyle)
#include "tst_programstyle.moc"
