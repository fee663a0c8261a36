// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktopScreen.h"
#include "inkReading.h"
#include "kalvexTest.h"
#include "postedEvents.h"
#include "shell/mainwindow/frmMain.h"
#include "shell/widgets/colorButtonPad.h"
#include "shell/widgets/dialogFont.h"
#include "shell/widgets/richTextView.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontInfo>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

namespace {

// Counts the events of one type a widget receives while it lives.
class EventCounter : public QObject
{
public:
    EventCounter(QObject *watched, QEvent::Type type, int &count)
        : m_type(type)
        , m_count(count)
    {
        watched->installEventFilter(this);
    }
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == m_type)
            ++m_count;
        return false;
    }

private:
    QEvent::Type m_type;
    int &m_count;
};

} // namespace

// The main window: every control at its place, the menus, the tab order, and
// the players' board following the window's size.
class TestMainWindow : public KalvexTest
{
    Q_OBJECT

    QWidget *control(const char *name) { return f->findChild<QWidget *>(QString::fromLatin1(name)); }

private slots:
    void windowOpensCentredAtItsStartingSize()
    {
        QCOMPARE(f->windowTitle(), QStringLiteral("Kalvex"));
        // A client area of 19230 x 10110 twips below the menu bar.
        QCOMPARE(f->centralWidget()->size(), QSize(1282, 674));
        QCOMPARE(f->height(), 674 + f->menuBar()->height());
        // Centred with the frame the window system put around it, once the
        // window system has told its size.
        const QRect screen = f->screen()->geometry();
        QCOMPARE(f->frameGeometry().size() == f->size(), qgetenv("KALVEX_TEST_FRAMES") == "none");
        if (onWayland())
            QSKIP("the compositor places the window and tells no client where");
        QTRY_VERIFY2(
            qAbs(f->frameGeometry().center().x() - screen.center().x()) <= 1,
            qPrintable(QStringLiteral("%1 on %2").arg(f->frameGeometry().center().x()).arg(screen.center().x())));
        QVERIFY2(qAbs(f->frameGeometry().center().y() - screen.center().y()) <= 1,
                 qPrintable(QStringLiteral("%1 on %2").arg(f->frameGeometry().center().y()).arg(screen.center().y())));
        // Moved once: a window moved afterwards stays where it is put.
        f->move(10, 20);
        handlePostedEvents();
        QCOMPARE(f->pos(), QPoint(10, 20));
    }

    void controlsStandAtTheirPlaces_data()
    {
        // Left, top, width and height in twips, from the top left of the
        // client area or of the frame that holds the control.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QRect>("place");
        const auto row = [](const char *name, const char *caption, int left, int top, int width, int height) {
            const auto px = [](int twips) { return qRound(twips / 15.0); };
            QTest::newRow(name) << QString::fromLatin1(name) << QString::fromLatin1(caption)
                                << QRect(px(left), px(top), px(width), px(height));
        };
        row("Text1", "", 18360, 690, 495, 285);
        row("cButt(1)", "1", 420, 420, 360, 360);
        row("iFontSize", "33", 840, 2520, 630, 315);
        row("cmdClear", "Clear Board", 1545, 2550, 1155, 255);
        row("RTB2", "", 720, 2865, 18315, 7095);
        row("RTB1", "", 120, 2865, 615, 7095);
        row("RTB3", "", 6645, 420, 3525, 1980);
        row("RTB4", "", 10290, 420, 3495, 1980);
        row("Label1", "CURRENT NUMBER", 6645, 210, 1545, 195);
        row("Label2", "PAST NUMBERS", 10290, 210, 1275, 195);
        row("Frame1", "", 16800, 105, 2205, 2370);
        row("tDemo(1)", "", 0, 0, 425, 450);
        row("Frame2", "", 13965, 105, 2775, 2295);
        row("RTB5", "", 105, 420, 255, 2025);
        row("cRandNum", "Random Call", 2775, 2550, 1155, 255);
        row("chkAutoCall", "Auto Draw Every", 4020, 2580, 1590, 195);
        row("cboSec", "10", 5580, 2520, 645, 315);
        row("Label3", "Seconds", 6300, 2580, 630, 195);
        row("lblAutoCall", "", 8820, 2580, 390, 195);
        row("chkMakeVoiceCall", "Make Voice Calls", 7035, 2565, 1590, 225);
        row("Label4", "Font Size", 105, 2580, 660, 195);
        row("cPause", "&Pause", 15540, 2520, 1800, 330);
        row("cBingo", "Bingo", 17535, 2520, 1485, 330);
        row("lblCallCnt", "Balls Called: 0", 10080, 2580, 990, 195);
        // The pattern buttons, inside Frame2, every one 255 high.
        row("cDemoButt(1)", "Bingo", 0, 0, 975, 255);
        row("cDemoButt(2)", "Four Corner", 0, 340, 975, 255);
        row("cDemoButt(3)", "Inside Cor", 0, 680, 975, 255);
        row("cDemoButt(4)", "Stamp", 0, 1020, 975, 255);
        row("cDemoButt(5)", "Dbl Stamp", 0, 1360, 975, 255);
        row("cDemoButt(6)", "Six Pack", 0, 1700, 975, 255);
        row("cDemoButt(7)", "Nine Pack", 0, 2040, 975, 255);
        row("cDemoButt(8)", "Outside Box", 1080, 0, 1095, 255);
        row("cDemoButt(9)", "Inside Box", 1080, 340, 1095, 255);
        row("cDemoButt(10)", "In Diamond", 1080, 680, 1095, 255);
        row("cDemoButt(11)", "Out Diamond", 1080, 1020, 1095, 255);
        row("cDemoButt(12)", "Clover Leaf", 1080, 1360, 1095, 255);
        row("cDemoButt(13)", "Plus Sign", 1080, 1700, 1095, 255);
        row("cDemoButt(14)", "Kite", 1080, 2040, 1095, 255);
        row("cDemoButt(15)", "J", 2400, 0, 375, 255);
        row("cDemoButt(16)", "M", 2400, 340, 375, 255);
        row("cDemoButt(17)", "N", 2400, 680, 375, 255);
        row("cDemoButt(18)", "T", 2400, 1020, 375, 255);
        row("cDemoButt(19)", "U", 2400, 1360, 375, 255);
        row("cDemoButt(20)", "X", 2400, 1700, 375, 255);
        row("cDemoButt(21)", "ALL", 2280, 2040, 495, 255);
    }
    void controlsStandAtTheirPlaces()
    {
        QFETCH(QString, name);
        QFETCH(QString, caption);
        QFETCH(QRect, place);
        QWidget *w = control(qPrintable(name));
        QVERIFY2(w, qPrintable(name));
        QVERIFY(w->isVisible());
        if (auto *label = qobject_cast<QLabel *>(w)) {
            // Labels size themselves to their text.
            QCOMPARE(w->pos(), place.topLeft());
            QCOMPARE(label->text(), caption);
            return;
        }
        QCOMPARE(w->geometry(), place);
        if (auto *button = qobject_cast<QAbstractButton *>(w))
            QCOMPARE(button->text(), caption);
        if (auto *combo = qobject_cast<QComboBox *>(w))
            QCOMPARE(combo->currentText(), caption);
    }

    void startingStateOfTheControls()
    {
        QVERIFY(!ui(f)->cPause->isEnabled());
        QCOMPARE(ui(f)->cPause->text(), QStringLiteral("&Pause"));
        QVERIFY(!ui(f)->chkAutoCall->isChecked());
        QVERIFY(!ui(f)->chkMakeVoiceCall->isChecked());
        QCOMPARE(ui(f)->lblAutoCall->text(), QString());
        QVERIFY(ui(f)->iFontSize->isEditable());
        QVERIFY(!ui(f)->cboSec->isEditable());
        QCOMPARE(ui(f)->cboSec->count(), 14);
        QCOMPARE(ui(f)->iFontSize->count(), 16);
        QVERIFY(!ui(f)->Timer1->isActive());
        QCOMPARE(ui(f)->Timer1->interval(), 100);
        QVERIFY(!ui(f)->Timer2->isActive());
        QCOMPARE(ui(f)->Timer2->interval(), 1000);
        for (RichTextView *v : {ui(f)->RTB1, ui(f)->RTB2, ui(f)->RTB3, ui(f)->RTB4, ui(f)->RTB5})
            QCOMPARE(v->BackColor(), 0x8000000Fu);
        QCOMPARE(QFontInfo(ui(f)->RTB3->font()).family(), QFontInfo(QFont(QStringLiteral("Courier New"))).family());
        QCOMPARE(ui(f)->RTB3->font().pointSizeF(), 95.25);
        QCOMPARE(ui(f)->RTB4->font().pointSizeF(), 39.75);
        QVERIFY(ui(f)->RTB3->font().bold());
    }

    // The toolkit's own windows (message boxes, the printer dialog) read as
    // the program's do.
    void toolkitWindowsTakeTheDialogFont()
    {
        QMessageBox box;
        box.setText(QStringLiteral("Clearing button,\r\nAre you sure?"));
        const QFontInfo shown(box.font());
        QCOMPARE(shown.family(), QFontInfo(dialogFont()).family());
        QCOMPARE(shown.pointSizeF(), QFontInfo(dialogFont()).pointSizeF());
    }

    // Every text of the window, the boards' included, is hinted in full:
    // a widget or a document with a font of its own must still take the
    // hinting from the application's.
    void everyTextIsHintedInFull()
    {
        const QList<QWidget *> widgets = f->findChildren<QWidget *>();
        QVERIFY(widgets.size() > 70);
        for (QWidget *w : widgets)
            QVERIFY2(w->font().hintingPreference() == QFont::PreferFullHinting, qPrintable(w->objectName()));
        for (RichTextView *v : f->findChildren<RichTextView *>())
            QCOMPARE(v->document()->defaultFont().hintingPreference(), QFont::PreferFullHinting);
        QMessageBox box;
        QCOMPARE(box.font().hintingPreference(), QFont::PreferFullHinting);
    }

    void theEntryBoxIsHiddenUnderThePatternCardAndHoldsTheFocus()
    {
        QCOMPARE(QApplication::focusWidget(), ui(f)->Text1);
        QVERIFY(ui(f)->Frame1->geometry().contains(ui(f)->Text1->geometry()));
        const QObjectList order = f->centralWidget()->children();
        QVERIFY(order.indexOf(ui(f)->Text1) < order.indexOf(ui(f)->Frame1));
        QVERIFY(ui(f)->Frame1->autoFillBackground());
    }

    void tabOrder()
    {
        QStringList expected {"Text1",         "cButt(1)",      "iFontSize",     "cmdClear",         "RTB2",
                              "RTB1",          "RTB3",          "RTB4",          "cDemoButt(2)",     "cDemoButt(1)",
                              "cDemoButt(4)",  "cDemoButt(5)",  "cDemoButt(6)",  "cDemoButt(3)",     "cDemoButt(8)",
                              "cDemoButt(9)",  "cDemoButt(7)",  "cDemoButt(10)", "cDemoButt(11)",    "cDemoButt(12)",
                              "cDemoButt(13)", "cDemoButt(14)", "cDemoButt(17)", "cDemoButt(19)",    "cDemoButt(20)",
                              "cDemoButt(21)", "cDemoButt(18)", "cDemoButt(16)", "cDemoButt(15)",    "RTB5",
                              "cRandNum",      "chkAutoCall",   "cboSec",        "chkMakeVoiceCall", "cPause",
                              "cBingo",        "cButtCopies",   "Text1"};
        QStringList actual;
        QWidget *w = ui(f)->Text1;
        while (actual.size() < expected.size()) {
            actual << w->objectName();
            do {
                w = w->nextInFocusChain();
            } while (w->objectName().isEmpty() || !(w->focusPolicy() & Qt::TabFocus)
                     || w == ui(f)->iFontSize->lineEdit());
        }
        QCOMPARE(actual, expected);
    }

    // The copies of the first number button stand at the end of the tab
    // order, after the Bingo button: Tab and the arrow keys step through them
    // one by one, as through 74 buttons, before leaving them.
    void keysStepThroughTheNumberButtonsInOrder_data()
    {
        QTest::addColumn<int>("forward");
        QTest::addColumn<int>("back");
        QTest::newRow("Tab") << int(Qt::Key_Tab) << int(Qt::Key_Backtab);
        QTest::newRow("Right, Left") << int(Qt::Key_Right) << int(Qt::Key_Left);
        QTest::newRow("Down, Up") << int(Qt::Key_Down) << int(Qt::Key_Up);
    }
    void keysStepThroughTheNumberButtonsInOrder()
    {
        QFETCH(int, forward);
        QFETCH(int, back);
        const auto press = [](int key) { QTest::keyClick(QApplication::focusWidget(), Qt::Key(key)); };
        const auto focusedNumber = [this] {
            for (int n = 1; n <= 75; ++n)
                if (ui(f)->cButt[size_t(n)].hasFocus())
                    return n;
            return 0;
        };
        ui(f)->cBingo->setFocus();
        for (int n = 2; n <= 75; ++n) {
            press(forward);
            QCOMPARE(focusedNumber(), n);
        }
        press(forward);
        QCOMPARE(focusedNumber(), 0);
        QVERIFY(!ui(f)->cButtCopies->hasFocus());
        ui(f)->cButt[75].setFocus();
        for (int n = 74; n >= 2; --n) {
            press(back);
            QCOMPARE(focusedNumber(), n);
        }
        press(back);
        QCOMPARE(QApplication::focusWidget(), ui(f)->cBingo);
        // Back in by Shift+Tab from where the order wraps: the last one.
        ui(f)->Text1->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
        QCOMPARE(focusedNumber(), 75);
    }

    void menusAndTheirItems()
    {
        const QList<QAction *> bar = f->menuBar()->actions();
        QCOMPARE(bar.size(), 2);
        QCOMPARE(bar[0]->text(), QStringLiteral("File"));
        QCOMPARE(bar[1]->text(), QStringLiteral("Help"));
        QStringList file;
        for (QAction *a : ui(f)->mnuFile->actions())
            file << a->text();
        QCOMPARE(file,
                 (QStringList {"Voice Options", "Shaddow Buttons", "Print Cards...", "Check Card...",
                               "Players' Display", "E&xit"}));
        QStringList help;
        for (QAction *a : ui(f)->mnuHelp2->actions())
            help << a->text();
        QCOMPARE(help, (QStringList {"Help", "About"}));
        QVERIFY(!ui(f)->mnuSpeak->isChecked());
        QVERIFY(ui(f)->mnuShaddow->isChecked());
    }

    void exitByKeyboard()
    {
        // Alt selects the menu bar, Down opens File, X is Exit's access key.
        KalvexFixture::pressKey(Qt::Key_Alt);
        KalvexFixture::pressKey(Qt::Key_Down);
        QTRY_VERIFY(ui(f)->mnuFile->isVisible());
        KalvexFixture::pressKey(Qt::Key_X);
        QTRY_VERIFY(hasEnded(f));
    }

    void resizeSnapsBackAndTheBoardFollows_data()
    {
        // Client areas below the menu bar, in pixels. The outer size is the
        // client area plus 135 x 785 twips, at least 14025 x 9000 twips: a
        // client area of 926 x 548 pixels at the least. The board is 1050
        // twips narrower and 3800 twips lower than the outer size.
        QTest::addColumn<QSize>("asked");
        QTest::addColumn<QSize>("client");
        QTest::addColumn<QSize>("board");
        QTest::newRow("starting size") << QSize(1282, 674) << QSize(1282, 674) << QSize(1221, 473);
        QTest::newRow("too narrow") << QSize(500, 700) << QSize(926, 700) << QSize(865, 499);
        QTest::newRow("too low") << QSize(1300, 300) << QSize(1300, 548) << QSize(1239, 347);
        QTest::newRow("both") << QSize(100, 100) << QSize(926, 548) << QSize(865, 347);
        QTest::newRow("larger") << QSize(1500, 900) << QSize(1500, 900) << QSize(1439, 699);
        QTest::newRow("at the limits") << QSize(926, 548) << QSize(926, 548) << QSize(865, 347);
        QTest::newRow("one pixel under") << QSize(925, 547) << QSize(926, 548) << QSize(865, 347);
    }
    void resizeSnapsBackAndTheBoardFollows()
    {
        QFETCH(QSize, asked);
        QFETCH(QSize, client);
        QFETCH(QSize, board);
        f->resize(asked + QSize(0, f->menuBar()->height()));
        QTRY_COMPARE(f->centralWidget()->size(), client);
        QCOMPARE(f->height(), client.height() + f->menuBar()->height());
        QCOMPARE(ui(f)->RTB2->size(), board);
        QCOMPARE(ui(f)->RTB1->size(), QSize(41, board.height()));
        QCOMPARE(ui(f)->RTB1->pos(), QPoint(8, 191));
        QCOMPARE(ui(f)->RTB2->pos(), QPoint(48, 191));
        // 150 twips below the board, 195 right of it, at every size.
        QCOMPARE(client.height() - ui(f)->RTB2->geometry().bottom() - 1, 10);
        QCOMPARE(client.width() - ui(f)->RTB2->geometry().right() - 1, 13);
        QCOMPARE(ui(f)->RTB2->SelStart(), 0);
        QCOMPARE(ui(f)->RTB1->SelStart(), 0);

        // The snapped size passes the rule: the window stays as it is.
        int resizes = 0;
        EventCounter counter(f, QEvent::Resize, resizes);
        handlePostedEvents();
        QCOMPARE(resizes, 0);
        QCOMPARE(f->centralWidget()->size(), client);
    }

    void minimisingLeavesTheBoardAlone()
    {
        f->resize(1400, 800);
        QTRY_COMPARE(ui(f)->RTB2->width(), 1400 - 61);
        const QSize board = ui(f)->RTB2->size();
        f->showMinimized();
        handlePostedEvents();
        f->showNormal();
        handlePostedEvents();
        QCOMPARE(ui(f)->RTB2->size(), board);
    }

    void maximisingStretchesTheBoard()
    {
        f->showMaximized();
        QTRY_VERIFY(f->isMaximized());
        if (onWayland()) {
            // The compositor's maximised size is the answer: the whole width
            // of the screen and the height its panels leave.
            QTRY_COMPARE(f->frameGeometry().width(), f->screen()->geometry().width());
            QVERIFY(f->frameGeometry().height() <= f->screen()->geometry().height());
        } else {
            QTRY_COMPARE(f->frameGeometry().size(), f->screen()->availableGeometry().size());
        }
        const QSize client = f->centralWidget()->size();
        QVERIFY(client.width() > 1282 && client.height() > 674);
        QTRY_COMPARE(ui(f)->RTB2->width(), client.width() - 61);
        QCOMPARE(ui(f)->RTB1->height(), client.height() - 201);
        QCOMPARE(ui(f)->RTB2->height(), client.height() - 201);
        QCOMPARE(ui(f)->RTB2->SelStart(), 0);
        f->showNormal();
        QTRY_COMPARE(f->centralWidget()->size(), QSize(1282, 674));
        QCOMPARE(ui(f)->RTB2->size(), QSize(1221, 473));
    }

    void allFiveRowsOfTheBoardShowWhole()
    {
        // At the starting size and 33 points, read from the pixels: five
        // bands of dark glyphs, each with fifteen numbers, none touching an
        // edge of the board's view.
        QCOMPARE(f->centralWidget()->size(), QSize(1282, 674));
        QCOMPARE(ui(f)->RTB2->font().pointSizeF(), 33.0);
        QWidget *view = ui(f)->RTB2->viewport();
        const QImage board = f->grab().toImage().copy(QRect(view->mapTo(f, QPoint(0, 0)), view->size()));

        const auto inked = [](QRgb p) { return qGray(p) < 128; };
        const auto bands = InkReading::bands(board, inked);
        QCOMPARE(bands.size(), 5);
        QVERIFY(bands.first().first > 0);
        QVERIFY2(bands.last().second < board.height() - 1,
                 qPrintable(QStringLiteral("the O row ends at %1 of %2").arg(bands.last().second).arg(board.height())));

        // Numbers are a space apart, their digits much closer.
        const int gap = qRound(QFontMetricsF(ui(f)->RTB2->font()).horizontalAdvance(QLatin1Char(' ')) / 2);
        for (const auto &band : bands) {
            const auto numbers = InkReading::words(board, band, gap, inked);
            QCOMPARE(numbers.count, 15);
            QVERIFY(numbers.lastInk < board.width() - 1);
        }
    }
};

KALVEX_DESKTOP_TEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
