// SPDX-License-Identifier: GPL-3.0-or-later
#include "kalvexTest.h"
#include "productInfo.h"
#include "shell/about/frmAbout.h"
#include "shell/errors/messageBox.h"
#include "shell/mainwindow/frmMain.h"

#include <QAction>
#include <QApplication>
#include <QDesktopServices>
#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QUrl>

// Stands in for the user's browser.
class UrlCatcher : public QObject
{
    Q_OBJECT
public:
    // Kept as a list in order of arrival, so that a test comparing it whole also notices a second
    // call.
    QList<QUrl> opened;
public slots:
    // QDesktopServices looks this slot up by its name as a string, so renaming it still compiles
    // and only fails at run time.
    void openUrl(const QUrl &url) { opened.append(url); }
};

// The About box: its texts, its place on the screen, its two buttons.
class TestAbout : public KalvexTest
{
    Q_OBJECT

    frmAbout *open()
    {
        // Goes through the menu action, so the tests take the path of Help > About. A null window
        // is passed on to the caller, and a box that does not become active gives only a warning.
        ui(f)->mnuAbout->trigger();
        frmAbout *w = aboutWindow(f);
        if (w && !QTest::qWaitForWindowActive(w))
            qWarning("the About box did not become active");
        return w;
    }

private slots:
    void showsTheProductAndItsMaker()
    {
        frmAbout *w = open();
        QVERIFY(w);
        QCOMPARE(w->windowTitle(), QStringLiteral("About"));
        // Qt::Tool is made of bits that other window types share, so the masked type is compared
        // whole; a bare & with Qt::Tool would be non-zero for an ordinary window too.
        QCOMPARE(w->windowFlags() & Qt::WindowType_Mask, Qt::Tool);
        QVERIFY(!(w->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
        QVERIFY(!w->isModal());
        QVERIFY(!w->parentWidget());
        // Client area 4680 x 3795 twips, fixed.
        QCOMPARE(w->size(), QSize(312, 253));
        // At 15 twips to a pixel, 4680 / 15 = 312 and 3795 / 15 = 253. Equal minimum and maximum
        // sizes are what keep the box from being resized.
        QCOMPARE(w->minimumSize(), w->maximumSize());

        QCOMPARE(ui(w)->Label1->text(), QStringLiteral("Kalvex"));
        QCOMPARE(ui(w)->Label2->text(), QStringLiteral("Version 3.1"));
        QCOMPARE(ui(w)->Label2->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
        QVERIFY(ui(w)->Label1->font().bold());
        QCOMPARE(ui(w)->Label1->font().pointSizeF(), 12.0);
        QCOMPARE(ui(w)->Label3->font().pointSizeF(), 9.75);
        // The maker's lines come from ProductInfo, so a change there needs none here. The product
        // name and version above are written out and have to be changed with the box.
        QCOMPARE(ui(w)->Label3->text(), QString::fromUtf8(ProductInfo::makerName));
        QCOMPARE(ui(w)->Label4->text(), QString::fromUtf8(ProductInfo::makerStreet));
        QCOMPARE(ui(w)->Label5->text(), QString::fromUtf8(ProductInfo::makerTown));
        QCOMPARE(ui(w)->Label6->text(), QString::fromUtf8(ProductInfo::makerPhone));
        QCOMPARE(ui(w)->Label7->text(), QString::fromUtf8(ProductInfo::rights));
        QCOMPARE(ui(w)->Label1->pos(), QPoint(96, 16));
        QCOMPARE(ui(w)->Label7->pos(), QPoint(79, 205));
        // Every label shows all of its text.
        for (QLabel *l :
             {ui(w)->Label1, ui(w)->Label2, ui(w)->Label3, ui(w)->Label4, ui(w)->Label5, ui(w)->Label6, ui(w)->Label7})
            QVERIFY2(l->width() >= l->sizeHint().width(), qPrintable(l->objectName()));
        // The rights notice, with the licence, ends inside the box.
        QVERIFY(QString::fromUtf8(ProductInfo::rights).contains(QStringLiteral("GPL")));
        // QRect::right() is the last column inside the rectangle, so in a box 312 wide it may be
        // 311 at most.
        QVERIFY2(ui(w)->Label7->geometry().right() < w->width(),
                 qPrintable(QString::number(ui(w)->Label7->geometry().right())));

        // The rule from (360, 2835) to (4440, 2835).
        QCOMPARE(ui(w)->Line1->frameShape(), QFrame::HLine);
        // In pixels: 360 / 15 = 24, 2835 / 15 = 189, and a length of (4440 - 360) / 15 = 272.
        QCOMPARE(ui(w)->Line1->geometry(), QRect(24, 189, 272, 1));

        QCOMPARE(ui(w)->cOK->text(), QStringLiteral("Ok"));
        QCOMPARE(ui(w)->cOK->geometry(), QRect(200, 96, 89, 17));
        QCOMPARE(ui(w)->cGoTo->text(), QStringLiteral("Go To Website"));
        QCOMPARE(ui(w)->cGoTo->geometry(), QRect(200, 128, 89, 17));
    }

    void centredOnTheScreenNotOnTheMainWindow_data()
    {
        // A box centred on the main window could not be in the middle of the screen in both rows.
        QTest::addColumn<QPoint>("mainAt");
        QTest::newRow("top left") << QPoint(0, 0);
        QTest::newRow("far right") << QPoint(500, 300);
    }
    void centredOnTheScreenNotOnTheMainWindow()
    {
        QFETCH(QPoint, mainAt);
        f->move(mainAt);
        frmAbout *w = open();
        // Centred from the size known before the box is shown; a frame the
        // window system adds afterwards may shift it by half its width.
        const QRect screen = w->screen()->geometry();
        // What the window system's frame adds to the client size. With a frame 8 pixels wider the
        // box may be 8 / 2 + 1 = 5 off; with no frame, 1 pixel is left for rounding.
        const QSize frame = w->frameGeometry().size() - w->size();
        const QPoint offset = w->frameGeometry().center() - screen.center();
        QVERIFY2(qAbs(offset.x()) <= frame.width() / 2 + 1 && qAbs(offset.y()) <= frame.height() / 2 + 1,
                 qPrintable(QStringLiteral("%1,%2 off centre").arg(offset.x()).arg(offset.y())));
        // Makes sure the two centres lie well apart, as otherwise the check above could not tell
        // centring on the screen from centring on the main window.
        QVERIFY((w->frameGeometry().center() - f->frameGeometry().center()).manhattanLength() > 100);

        // Once open it stays where the operator put it.
        w->move(10, 10);
        // The second trigger has to find the same box and leave its position alone.
        QCOMPARE(open(), w);
        QCOMPARE(w->pos(), QPoint(10, 10));
    }

    void okHasTheFocusAndEnterCloses_data()
    {
        // Qt has separate codes for the main Return key and the keypad's Enter, so each gets a
        // row.
        QTest::addColumn<int>("key");
        QTest::newRow("Return") << int(Qt::Key_Return);
        QTest::newRow("Enter") << int(Qt::Key_Enter);
    }
    void okHasTheFocusAndEnterCloses()
    {
        QFETCH(int, key);
        // A QPointer turns null when its object is deleted, so the wait below proves that the box
        // is destroyed and not merely hidden.
        QPointer<frmAbout> w = open();
        QCOMPARE(QApplication::focusWidget(), ui(w)->cOK);
        KalvexFixture::pressKey(key);
        QTRY_VERIFY(!w);
        QVERIFY(!aboutWindow(f));
        // The next Help > About makes a new box, centred again.
        QVERIFY(open());
    }

    void escapeClosesLikeTheCloseBox()
    {
        QPointer<frmAbout> w = open();
        KalvexFixture::pressKey(Qt::Key_Escape);
        QTRY_VERIFY(!w);
    }

    void okClickCloses()
    {
        QPointer<frmAbout> w = open();
        QTest::mouseClick(ui(w)->cOK, Qt::LeftButton);
        QTRY_VERIFY(!w);
    }

    void goToWebsiteHandsTheAddressToTheBrowserAndStaysOpen()
    {
        UrlCatcher browser;
        const QUrl site(QString::fromUtf8(ProductInfo::website));
        QVERIFY(site.isValid());
        // Sends URLs of the site's scheme to the catcher within this process; without it the click
        // would start a real browser.
        QDesktopServices::setUrlHandler(site.scheme(), &browser, "openUrl");
        frmAbout *w = open();
        QTest::mouseClick(ui(w)->cGoTo, Qt::LeftButton);
        // Taken back before the checks, since a failed QCOMPARE returns at once and would skip
        // this call.
        QDesktopServices::unsetUrlHandler(site.scheme());
        QCOMPARE(browser.opened, QList<QUrl> {site});
        // Lets events queued by the click run first, so that a delayed close would show up in the
        // checks below.
        QCoreApplication::processEvents();
        QVERIFY(w->isVisible());
        QCOMPARE(aboutWindow(f), w);
    }

    void oneBoxOnly()
    {
        frmAbout *w = open();
        QCOMPARE(open(), w);
        int boxes = 0;
        // The list of top-level widgets includes hidden ones, so a second box counts even if it
        // was never shown.
        for (QWidget *top : QApplication::topLevelWidgets())
            boxes += qobject_cast<frmAbout *>(top) ? 1 : 0;
        QCOMPARE(boxes, 1);
    }
};

// Makes the QApplication and runs the private slots as tests. The moc include after it is needed
// because the Q_OBJECT classes are defined in this source file.
QTEST_MAIN(TestAbout)
#include "tst_about.moc"
