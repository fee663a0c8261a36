// SPDX-License-Identifier: GPL-3.0-or-later
#include "announce/frmBingo.h"
#include "desktopScreen.h"
#include "display/displayFont.h"
#include "display/displayPreparation.h"
#include "display/frmDisplay.h"
#include "display/glyphCache.h"
#include "inkReading.h"
#include "kalvexTest.h"
#include "postedEvents.h"
#include "shell/errors/messageBox.h"
#include "shell/mainwindow/frmMain.h"
#include "shell/widgets/colors.h"
#include "shell/widgets/richTextView.h"
#include "testHooks.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetricsF>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPicture>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTextCursor>
#include <QTimer>

namespace {

// The caller's desktop and, unless KALVEX_TEST_SCREENS=one, a television
// to its right, as the offscreen platform's screens.
bool twoScreens()
{
    return qgetenv("KALVEX_TEST_SCREENS") != "one";
}

void useHallScreens()
{
    QByteArray screens = R"({"name": "desktop", "x": 0, "y": 0, "width": 1600, "height": 1000,
                             "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1})";
    if (twoScreens())
        screens += R"(, {"name": "television", "x": 1600, "y": 0, "width": 1920, "height": 1080,
                         "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1})";
    useScreens(screens);
}

bool reddish(QRgb p)
{
    return qRed(p) > 160 && qGreen(p) < 100 && qBlue(p) < 100;
}

bool inked(QRgb p)
{
    return qGray(p) < 128;
}

// Whether any pixel of the box satisfies the test.
template <class Test> bool anyPixel(const QImage &image, const QRectF &box, Test test)
{
    const QRect r = box.toAlignedRect().intersected(image.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (test(image.pixel(x, y)))
                return true;
    return false;
}

// The display painted whole by the painter alone, every glyph tinted and
// blended over the ground: a recording replays each step as it was drawn.
QImage paintedByThePainter(QWidget *display)
{
    QPicture recording;
    display->render(&recording);
    QImage image(display->size(), QImage::Format_RGB32);
    image.fill(Qt::green);
    QPainter painter(&image);
    painter.drawPicture(0, 0, recording);
    return image;
}

} // namespace

// The players' display as the caller uses it: opened from the File menu on
// the other screen (or over the desk), following every change of the main
// window, taking keys, and closing by every route.
class TestDisplay : public KalvexTest
{
    Q_OBJECT

    frmDisplay *open()
    {
        // Through the menu, as the caller does it.
        ui(f)->mnuDisplay->trigger();
        frmDisplay *d = playersDisplay(f);
        if (d && !QTest::qWaitForWindowExposed(d))
            qWarning("the display was not exposed");
        return d;
    }
    QImage picture(frmDisplay *d) { return d->grab().toImage(); }
    // The display's board shows each number in the colour the main board
    // does: red exactly the numbers the main board shows red.
    void verifyBoardMirrorsMain(frmDisplay *d)
    {
        QList<int> red;
        const QImage image = picture(d);
        for (int n = 1; n <= 75; ++n) {
            const QColor colour = Colors::toQColor(ui(d)->m_state.numbers[size_t(n)]);
            QCOMPARE(colour, m_kalvex->boardColor(n));
            const bool shownRed = anyPixel(image, cellBox(d, n), reddish);
            QCOMPARE(colour == QColor(Qt::red), shownRed);
            if (shownRed)
                red << n;
            // Every cell carries its number in that colour.
            QVERIFY(anyPixel(image, cellBox(d, n), [&colour](QRgb p) { return p == colour.rgb(); }));
        }
        QCOMPARE(red, m_kalvex->redNumbers());
    }
    void verifyCardMirrorsMain(frmDisplay *d)
    {
        const QImage image = picture(d);
        for (int k = 1; k <= 25; ++k) {
            const QRectF cell = cardCellBox(d, k);
            const QColor centre = image.pixelColor(cell.center().toPoint());
            QCOMPARE(centre, ui(f)->tDemo[size_t(k)].BackColor() == 0 ? QColor(Qt::black) : QColor(Qt::white));
        }
    }
    void clearBoard()
    {
        KalvexFixture::answerNext(QMessageBox::Yes);
        QTest::mouseClick(ui(f)->cmdClear, Qt::LeftButton);
    }

private slots:
    // On a projector's 4:3 screen and in portrait, the two-digit numbers of
    // the board stand at least a quarter of a digit's width apart, as
    // painted, across a row and down a column.
    void boardNumbersStandApart_data()
    {
        QTest::addColumn<QSize>("screen");
        QTest::newRow("1024x768") << QSize(1024, 768);
        QTest::newRow("768x1024") << QSize(768, 1024);
        QTest::newRow("1920x1080") << QSize(1920, 1080);
    }
    void boardNumbersStandApart()
    {
        QFETCH(QSize, screen);
        frmDisplay *d = open();
        QVERIFY(d);
        d->showNormal();
        d->resize(screen);
        QTRY_COMPARE(d->size(), screen);
        QTRY_COMPARE(ui(d)->m_layout.numbers.isEmpty(), false);
        const QImage image = picture(d);
        const double digit = ui(d)->m_layout.cellWidth / 2;
        // The inked columns of a cell's band, left to right.
        const auto ink = [&](int n) {
            const QRect r = cellBox(d, n).toAlignedRect().intersected(image.rect());
            int first = -1, last = -1;
            for (int x = r.left(); x <= r.right() + int(digit); ++x)
                for (int y = r.top(); y <= r.bottom(); ++y)
                    if (x < image.width() && inked(image.pixel(x, y)) && cellBox(d, n).contains(QPointF(x, y))) {
                        if (first < 0)
                            first = x;
                        last = x;
                    }
            return std::make_pair(first, last);
        };
        const bool columns = ui(d)->m_layout.columns;
        double least = 1e9;
        for (int n = 10; n < 75; ++n) {
            // The next number across: in the same row (rows), or the same
            // place in the next column (columns).
            const int next = columns ? n + 15 : n + 1;
            if (next > 75 || (!columns && n % 15 == 0))
                continue;
            least = std::min(least, double(ink(next).first - ink(n).second - 1));
        }
        QVERIFY2(least >= 0.25 * digit, qPrintable(QStringLiteral("%1 px apart, a digit is %2").arg(least).arg(digit)));
    }

    void menuItemBetweenShaddowButtonsAndExit()
    {
        QStringList file;
        for (QAction *a : ui(f)->mnuFile->actions())
            file << a->text();
        QCOMPARE(file,
                 (QStringList {"Voice Options", "Shaddow Buttons", "Print Cards...", "Check Card...",
                               "Players' Display", "E&xit"}));
        QVERIFY(ui(f)->mnuDisplay->isCheckable());
        QVERIFY(!ui(f)->mnuDisplay->isChecked());
        QVERIFY(!playersDisplay(f));
    }

    void opensFullScreenOnTheOtherScreen()
    {
        QCOMPARE(QGuiApplication::screens().size(), twoScreens() ? 2 : 1);
        frmDisplay *d = open();
        QVERIFY(d);
        QVERIFY(ui(f)->mnuDisplay->isChecked());
        QVERIFY(d->isVisible());
        QVERIFY(d->windowFlags() & Qt::FramelessWindowHint);
        QScreen *expected = QGuiApplication::screens().at(twoScreens() ? 1 : 0);
        QCOMPARE(d->targetScreen(), expected);
        QCOMPARE(d->screen(), expected);
        QCOMPARE(d->frameGeometry(), expected->geometry());
        QCOMPARE(d->geometry(), expected->geometry());
        if (twoScreens()) {
            // The keyboard stays at the desk, on its own screen.
            QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget *>(f));
            QCOMPARE(QApplication::focusWidget(), ui(f)->Text1);
        } else {
            // Over the desk, the display takes the keyboard.
            QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget *>(d));
            QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(d));
        }
        // Nothing but the picture: no scroll bars, caret or other controls.
        QVERIFY(d->findChildren<QWidget *>().isEmpty());
        QCOMPARE(picture(d).pixelColor(2, 2), QColor(Qt::white));
    }

    // The layout and glyphs made ready off the GUI thread after start-up
    // are those the display would make itself as it opens: it paints the
    // same picture as a display that made them then.
    void madeReadyBeforeItOpensAsItWouldMakeItself()
    {
        for (int n : {7, 38, 75})
            m_kalvex->call(n);
        frmDisplay *d = open();
        QVERIFY(d);
        QScreen *screen = d->targetScreen();
        const DisplayPreparation prepared
            = DisplayPreparation::make(screen->geometry().size(), qRound(screen->logicalDotsPerInchX()),
                                       qRound(screen->logicalDotsPerInchY()), screen->devicePixelRatio());
        QVERIFY(prepared.suits(d->size(), d));
        QCOMPARE(prepared.layout.boardPoints, ui(d)->m_layout.boardPoints);
        QCOMPARE(prepared.layout.current.points, ui(d)->m_layout.current.points);

        auto *unprepared = new frmDisplay(f);
        unprepared->showOn(screen, false);
        QVERIFY(QTest::qWaitForWindowExposed(unprepared));
        unprepared->render(ui(d)->m_state);
        const QImage made = picture(unprepared);
        unprepared->close();

        auto *takingIt = new frmDisplay(f);
        takingIt->takePreparation(prepared);
        takingIt->showOn(screen, false);
        QVERIFY(QTest::qWaitForWindowExposed(takingIt));
        takingIt->render(ui(d)->m_state);
        QCOMPARE(picture(takingIt), made);
        QCOMPARE(picture(d), made);
        takingIt->close();
    }

    // A line composed into the picture's pixels (straight in, or in strips
    // copied in where the painter clips) leaves every pixel as the painter
    // leaves it when it blends the tinted glyphs over the filled ground:
    // letters and digits, at the 4K display's sizes and smaller, cut across
    // their glyphs or reaching past them, at whole and part pixels.
    void composedLinesPaintAsThePainterBlends_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<double>("points");
        QTest::addColumn<QColor>("color");
        QTest::addColumn<double>("left");
        QTest::addColumn<QString>("cut");
        QTest::newRow("current number, 4K") << "B12" << 246.0 << QColor(Qt::red) << 30.0 << "whole";
        QTest::newRow("current number cut through") << "O75" << 246.0 << QColor(Qt::red) << 30.4 << "middle";
        QTest::newRow("current number, right half") << "N38" << 246.0 << QColor(Qt::red) << 30.6 << "right";
        QTest::newRow("board cell, 4K") << "60" << 123.0 << QColor(Qt::black) << 12.5 << "whole";
        QTest::newRow("shaded cell") << "46" << 123.0 << Colors::toQColor(Colors::NotInPlay) << 7.7 << "wider";
        QTest::newRow("letter") << "G" << 60.0 << QColor(Qt::blue) << 3.2 << "wider";
        QTest::newRow("past numbers") << "G52 B5  I20 O61" << 66.0 << QColor(Qt::black) << 40.0 << "right";
        QTest::newRow("count") << "Balls Called: 74" << 55.0 << QColor(Qt::black) << 0.5 << "whole";
        QTest::newRow("small") << "I19" << 9.0 << QColor(Qt::red) << 2.0 << "wider";
    }
    void composedLinesPaintAsThePainterBlends()
    {
        QFETCH(QString, line);
        QFETCH(double, points);
        QFETCH(QColor, color);
        QFETCH(double, left);
        QFETCH(QString, cut);
        QImage device(1400, 500, QImage::Format_RGB32);
        GlyphCache glyphs(DisplayFont::at(12));
        const QPointF origin(30 + left, 20);
        QRect ink = glyphs.inkOf(&device, points, origin, line);
        QVERIFY(!ink.isEmpty() && device.rect().contains(ink.adjusted(-20, -10, 20, 10)));
        if (cut == QLatin1String("middle"))
            ink.adjust(ink.width() / 4, ink.height() / 3, -ink.width() / 4, -ink.height() / 3);
        else if (cut == QLatin1String("right"))
            ink.setLeft(ink.center().x() + 1);
        else if (cut == QLatin1String("wider"))
            ink.adjust(-20, -10, 20, 10);
        const QRect area = ink;
        const QColor outside(20, 200, 40);

        for (const QString how : {"straight in", "in strips", "moved"}) {
            // The painter's way: the ground filled, the glyphs tinted and
            // blended over it, none of it reaching past the area.
            QImage expected = device;
            expected.fill(outside);
            {
                QPainter p(&expected);
                if (how == QLatin1String("moved"))
                    p.translate(7, 3);
                p.setClipRect(area);
                p.fillRect(area, Qt::white);
                glyphs.draw(p, &device, points, origin, line, color, area);
            }
            QImage composed = device;
            composed.fill(outside);
            {
                QPainter p(&composed);
                if (how == QLatin1String("moved"))
                    p.translate(7, 3);
                if (how == QLatin1String("in strips"))
                    p.setClipRect(composed.rect());
                glyphs.paintOver(p, &device, points, origin, line, color, Qt::white, area);
            }
            QVERIFY2(composed == expected, qPrintable(how));
        }
    }

    // Call after call, the display's window holds (painted part by part as
    // each call changes it, the glyphs composed into its pixels, the past
    // numbers moved along) what the painter alone makes of the whole
    // display: a game's calls across the letters and the digits, with one
    // and two digits, on its screen and at sizes whose advances round
    // otherwise.
    void callsPaintAsThePainterPaintsTheWhole_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("its screen") << QSize();
        QTest::newRow("1366x768") << QSize(1366, 768);
        QTest::newRow("4K") << QSize(3840, 2160);
    }
    void callsPaintAsThePainterPaintsTheWhole()
    {
        QFETCH(QSize, size);
        frmDisplay *d = open();
        QVERIFY(d);
        if (size.isValid()) {
            d->showNormal();
            d->resize(size);
            QTRY_COMPARE(d->size(), size);
            QTRY_COMPARE(ui(d)->m_layout.numbers.isEmpty(), false);
        }
        for (int n : {1, 9, 10, 16, 31, 44, 46, 60, 61, 75, 12, 58, 5, 27, 70}) {
            m_kalvex->call(n);
            QCOMPARE(ui(d)->m_state.lastCalls[1], qint16(n));
            // The offscreen screen hands back the window's backing store.
            const QImage window = d->screen()->grabWindow(d->winId()).toImage().convertToFormat(QImage::Format_RGB32);
            QVERIFY2(window == paintedByThePainter(d), qPrintable(QStringLiteral("after %1").arg(n)));
        }
        QVERIFY(anyPixel(picture(d), ui(d)->m_layout.current.box, reddish));
    }

    // The cells are measured with the advances the glyphs are painted with:
    // a painter resolves the font against the application's (its hinting
    // among the rest), so the measuring must too.
    void theBoardFontIsMeasuredAsItIsPainted()
    {
        frmDisplay *d = open();
        QImage image(8, 8, QImage::Format_ARGB32_Premultiplied);
        QPainter p(&image);
        p.setFont(boardFont(d));
        QCOMPARE(QFontMetricsF(boardFont(d), d).horizontalAdvance(QLatin1Char('0')),
                 QFontMetricsF(p.font(), &image).horizontalAdvance(QLatin1Char('0')));
        QCOMPARE(boardFont(d).hintingPreference(), QApplication::font().hintingPreference());
    }

    void boardRowsFitUnwrapped()
    {
        frmDisplay *d = open();
        const QImage image = picture(d);
        const DisplayFit::Layout &l = ui(d)->m_layout;
        // The real font at the chosen size: a number stays within the cell
        // its measures at another size allowed (the font engine rounds each
        // size a little differently), and the last on the screen.
        const QFontMetricsF metrics(boardFont(d), d);
        const double number = metrics.horizontalAdvance(QStringLiteral("75"));
        QVERIFY2(number <= l.cellWidth * 1.02, qPrintable(QString::number(number)));
        QVERIFY(cellBox(d, 75).left() + number < d->width());
        QVERIFY(l.boardPoints >= (twoScreens() ? 60 : 50));
        // Read from the picture: five bands of ink under the panels, each with
        // a letter and fifteen numbers, none touching the screen's edge.
        const auto bands = InkReading::bands(image, inked, int(l.numbers.top()));
        QCOMPARE(bands.size(), 5);
        // The numbers stand apart by two fifths of a character.
        const int gap = qRound(metrics.horizontalAdvance(QLatin1Char(' ')) / 3);
        for (const auto &band : bands) {
            const auto words = InkReading::words(image, band, gap,
                                                 [](QRgb p) { return inked(p) || (qBlue(p) > 160 && qRed(p) < 100); });
            QCOMPARE(words.count, 16);
            QVERIFY(words.lastInk < image.width() - 1);
        }
    }

    void followsEveryChange()
    {
        frmDisplay *d = open();
        KALVEX_CHECK(verifyBoardMirrorsMain(d));
        KALVEX_CHECK(verifyCardMirrorsMain(d));
        QCOMPARE(ui(d)->m_state.ballCount, qint16(0));

        // Calls, typed and clicked.
        KalvexFixture::typeAndEnter(QStringLiteral("b5"));
        m_kalvex->call(20);
        m_kalvex->call(62);
        QCOMPARE(ui(d)->m_state.lastCalls, callRegister(f).LastCalls);
        QCOMPARE(ui(d)->m_state.ballCount, qint16(3));
        KALVEX_CHECK(verifyBoardMirrorsMain(d));
        QVERIFY(anyPixel(picture(d), ui(d)->m_layout.current.box, reddish));

        // An un-call takes the red away and leaves the panels.
        KalvexFixture::answerNext(QMessageBox::Yes);
        m_kalvex->call(20);
        QCOMPARE(ui(d)->m_state.numbers[20], Colors::Black);
        QCOMPARE(ui(d)->m_state.lastCalls[1], qint16(62));
        KALVEX_CHECK(verifyBoardMirrorsMain(d));

        // A pattern with shading: the card and the shaded numbers' grey at
        // once; the calls stay red, and so does the next.
        const auto nameInked = [&] { return anyPixel(picture(d), ui(d)->m_layout.patternName.box, inked); };
        QVERIFY(!nameInked());
        QTest::mouseClick(ui(f)->cDemoButt[2], Qt::LeftButton); // Four Corner: I, N and G shaded
        KALVEX_CHECK(verifyCardMirrorsMain(d));
        // Its name in words over the card.
        QCOMPARE(ui(d)->m_state.patternName, QStringLiteral("Four Corner"));
        QVERIFY(nameInked());
        QVERIFY(ui(d)->m_layout.patternName.box.bottom() <= ui(d)->m_layout.card.top());
        KALVEX_CHECK(verifyBoardMirrorsMain(d));
        QCOMPARE(ui(d)->m_state.numbers[16], Colors::NotInPlay);
        QCOMPARE(ui(d)->m_state.numbers[5], Colors::Red);
        m_kalvex->call(3);
        QCOMPARE(ui(d)->m_state.numbers[3], Colors::Red);
        QCOMPARE(ui(d)->m_state.numbers[60], Colors::NotInPlay);
        QCOMPARE(ui(d)->m_state.numbers[61], Colors::Black);
        KALVEX_CHECK(verifyBoardMirrorsMain(d));

        // An animated pattern follows frame by frame.
        QTest::mouseClick(ui(f)->cDemoButt[4], Qt::LeftButton); // Stamp
        KALVEX_CHECK(verifyCardMirrorsMain(d));
        QCOMPARE(ui(d)->m_state.patternName, QStringLiteral("Stamp"));
        const quint32 first = ui(d)->m_state.card[1];
        QTRY_VERIFY(ui(d)->m_state.card[1] != first);
        KALVEX_CHECK(verifyCardMirrorsMain(d));
        QTRY_VERIFY_WITH_TIMEOUT(ui(d)->m_state.card[1] == first, 2000);
        KALVEX_CHECK(verifyCardMirrorsMain(d));
        // No pattern: no name. A cell flipped by hand.
        QTest::mouseClick(ui(f)->cDemoButt[4], Qt::LeftButton);
        QCOMPARE(ui(d)->m_state.patternName, QString());
        QVERIFY(!nameInked());
        clickElement(ui(f)->tDemo[13]);
        KALVEX_CHECK(verifyCardMirrorsMain(d));

        // The main board's font size leaves the display as it is.
        const double points = ui(d)->m_layout.boardPoints;
        ui(f)->iFontSize->setCurrentText(QStringLiteral("20"));
        iFontSize_Click(f);
        QCOMPARE(ui(d)->m_layout.boardPoints, points);
        KALVEX_CHECK(verifyBoardMirrorsMain(d));

        // Clear Board.
        clearBoard();
        QCOMPARE(ui(d)->m_state.ballCount, qint16(0));
        QCOMPARE(ui(d)->m_state.lastCalls, (std::array<qint16, 6> {}));
        KALVEX_CHECK(verifyBoardMirrorsMain(d));
        QVERIFY(!anyPixel(picture(d), ui(d)->m_layout.current.box, reddish));

        // Closed and opened again, it starts from what the main window shows.
        m_kalvex->call(44);
        d->close();
        QTRY_VERIFY(!playersDisplay(f));
        m_kalvex->call(45);
        d = open();
        QCOMPARE(ui(d)->m_state.lastCalls, callRegister(f).LastCalls);
        KALVEX_CHECK(verifyBoardMirrorsMain(d));
        KALVEX_CHECK(verifyCardMirrorsMain(d));
        TestHooks::clearShownMessageBoxes();
    }

    // A screen reader finds the display as the text it shows.
    void readsToAScreenReader()
    {
        frmDisplay *d = open();
        QAccessibleInterface *a = QAccessible::queryAccessibleInterface(d);
        QVERIFY(a);
        QCOMPARE(a->role(), QAccessible::StaticText);
        QCOMPARE(a->text(QAccessible::Name), QStringLiteral("Kalvex - Players' Display"));
        QCOMPARE(a->text(QAccessible::Description), QStringLiteral("No number called. Balls Called: 0."));

        KalvexFixture::typeAndEnter(QStringLiteral("b5"));
        m_kalvex->call(62);
        m_kalvex->call(20);
        QCOMPARE(a->text(QAccessible::Description),
                 QStringLiteral("Current number I20. Balls Called: 3. Called: B5, O62, I20."));
        // An un-call takes the number out of the order of calling.
        KalvexFixture::answerNext(QMessageBox::Yes);
        m_kalvex->call(62);
        QCOMPARE(a->text(QAccessible::Description),
                 QStringLiteral("Current number I20. Balls Called: 3. Called: B5, I20."));
        TestHooks::clearShownMessageBoxes();
        QTest::mouseClick(ui(f)->cDemoButt[2], Qt::LeftButton); // Four Corner
        QVERIFY(a->text(QAccessible::Description).endsWith(QStringLiteral(" Pattern: Four Corner.")));
        // The announcement is read out too.
        QTest::mouseClick(ui(f)->cBingo, Qt::LeftButton);
        QVERIFY(a->text(QAccessible::Description).startsWith(QStringLiteral("BINGO. ")));
        bingoWindow(f)->close();
        QVERIFY(!a->text(QAccessible::Description).startsWith(QStringLiteral("BINGO")));
    }

    void keysTypedAtTheDisplayWorkAsInTheEntryBox()
    {
        frmDisplay *d = open();
        d->activateWindow();
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(d));
        KalvexFixture::typeAndEnter(QStringLiteral("N33"));
        QCOMPARE(callRegister(f).LastCalls[1], qint16(33));
        KalvexFixture::typeAndEnter(QStringLiteral("12"));
        QCOMPARE(callRegister(f).LastCalls[1], qint16(12));
        QCOMPARE(ui(d)->m_state.numbers[33], Colors::Red);
        QCOMPARE(ui(d)->m_state.numbers[12], Colors::Red);
        KalvexFixture::type(QStringLiteral("r"));
        QCOMPARE(callRegister(f).BallCount, qint16(3));
        QCOMPARE(ui(d)->m_state.ballCount, qint16(3));
        // A mistyped entry is mended with Backspace, as in the box.
        qint16 free = 75;
        while (callRegister(f).Called[size_t(free)] != 0)
            --free;
        KalvexFixture::type(QString::number(free) + QLatin1Char('9'));
        KalvexFixture::pressKey(Qt::Key_Backspace);
        KalvexFixture::typeAndEnter(QString());
        QCOMPARE(callRegister(f).LastCalls[1], free);
        // P pauses and resumes automatic drawing.
        QTest::mouseClick(ui(f)->chkAutoCall, Qt::LeftButton);
        d->activateWindow();
        QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(d));
        KalvexFixture::type(QStringLiteral("p"));
        QCOMPARE(ui(f)->cPause->text(), QStringLiteral("Play"));
        KalvexFixture::type(QStringLiteral("P"));
        QCOMPARE(ui(f)->cPause->text(), QStringLiteral("Pause"));
        QTest::mouseClick(ui(f)->chkAutoCall, Qt::LeftButton);
        QCOMPARE(ui(f)->Text1->text(), QString());
        QVERIFY(playersDisplay(f));
    }

    void closingPaths_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("Escape") << "escape";
        QTest::newRow("double click") << "double click";
        QTest::newRow("menu item unticked") << "untick";
        QTest::newRow("its screen goes away") << "screen";
    }

    void closingPaths()
    {
        QFETCH(QString, how);
        m_kalvex->call(7);
        frmDisplay *d = open();
        QPointer<frmDisplay> watched(d);
        if (how == QLatin1String("escape")) {
            d->activateWindow();
            QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget *>(d));
            KalvexFixture::pressKey(Qt::Key_Escape);
        } else if (how == QLatin1String("double click")) {
            QTest::mouseDClick(d, Qt::LeftButton, Qt::NoModifier, d->rect().center());
        } else if (how == QLatin1String("untick")) {
            ui(f)->mnuDisplay->trigger();
        } else {
            // The platform's report of a projector unplugged.
            emit qApp->screenRemoved(d->targetScreen());
        }
        QTRY_VERIFY(!watched);
        QVERIFY(!ui(f)->mnuDisplay->isChecked());
        QVERIFY(!playersDisplay(f));
        // Nothing is lost, and the display opens again.
        QCOMPARE(callRegister(f).LastCalls[1], qint16(7));
        QCOMPARE(callRegister(f).BallCount, qint16(1));
        QVERIFY(f->isVisible() && !hasEnded(f));
        d = open();
        QVERIFY(d && ui(f)->mnuDisplay->isChecked());
        QCOMPARE(ui(d)->m_state.numbers[7], Colors::Red);
    }

    // The platform's reports of a screen dropping out and coming back (an
    // HDMI resync): the display that showed there comes back by itself,
    // with the game as it stands; one the caller closed stays closed.
    void comesBackWithItsScreen()
    {
        m_kalvex->call(7);
        frmDisplay *d = open();
        QScreen *target = d->targetScreen();
        QPointer<frmDisplay> watched(d);
        emit qApp->screenRemoved(target);
        QTRY_VERIFY(!watched);
        QVERIFY(!ui(f)->mnuDisplay->isChecked());
        m_kalvex->call(8);
        emit qApp->screenAdded(target);
        QTRY_VERIFY(playersDisplay(f));
        d = playersDisplay(f);
        QVERIFY(ui(f)->mnuDisplay->isChecked());
        QTRY_VERIFY(d->isVisible());
        QCOMPARE(d->targetScreen(), target);
        QCOMPARE(d->geometry(), target->geometry());
        QCOMPARE(ui(d)->m_state.numbers[7], Colors::Red);
        QCOMPARE(ui(d)->m_state.numbers[8], Colors::Red);
        if (twoScreens())
            QTRY_COMPARE(QApplication::focusWidget(), ui(f)->Text1);

        // Closed by the caller, it stays closed when a screen comes.
        watched = d;
        ui(f)->mnuDisplay->trigger();
        QTRY_VERIFY(!watched);
        emit qApp->screenAdded(target);
        handlePostedEvents();
        QVERIFY(!playersDisplay(f));
        QVERIFY(!ui(f)->mnuDisplay->isChecked());

        // Lost, then closed from the menu before the screen is back: the
        // caller's choice stands.
        d = open();
        watched = d;
        emit qApp->screenRemoved(target);
        QTRY_VERIFY(!watched);
        ui(f)->mnuDisplay->trigger();
        ui(f)->mnuDisplay->trigger();
        QTRY_VERIFY(playersDisplay(f));
        watched = playersDisplay(f);
        ui(f)->mnuDisplay->trigger();
        QTRY_VERIFY(!watched);
        emit qApp->screenAdded(target);
        handlePostedEvents();
        QVERIFY(!playersDisplay(f));
    }

    void anotherScreenGoingLeavesTheDisplay()
    {
        if (!twoScreens())
            QSKIP("needs two screens");
        frmDisplay *d = open();
        emit qApp->screenRemoved(QGuiApplication::screens().at(0));
        handlePostedEvents();
        QCOMPARE(playersDisplay(f), d);
        QVERIFY(ui(f)->mnuDisplay->isChecked());
    }

    void bingoCoversTheDisplayWithTheSameFlashing()
    {
        frmDisplay *d = open();
        QTest::mouseClick(ui(f)->cBingo, Qt::LeftButton);
        frmBingo *b = bingoWindow(f);
        QVERIFY(b && b->isVisible());
        QCOMPARE(b->geometry(), f->frameGeometry());
        QVERIFY(ui(d)->m_wordShown);
        const auto wordOnMain = [b] {
            QTextCursor c(ui(b)->RTB1->document());
            c.setPosition(2);
            return c.charFormat();
        };
        // Tick after tick the display shows the main word's colour, at a
        // size in the same proportion.
        // Sampled a quarter of a second apart until the white phase has been
        // seen: a busy machine takes more samples, never fails for it.
        QList<QColor> seen;
        for (int tick = 0; tick < 6 || (!seen.contains(QColor(Qt::white)) && tick < 400); ++tick) {
            const QColor before = ui(d)->m_wordColor;
            QTRY_VERIFY(ui(d)->m_wordColor != before || wordOnMain().foreground().color() == before);
            QTest::qWait(260);
            const QTextCharFormat main = wordOnMain();
            QCOMPARE(ui(d)->m_wordColor, main.foreground().color());
            QCOMPARE(ui(d)->m_wordPoints, main.fontPointSize() * ui(d)->m_layout.wordScale);
            seen << ui(d)->m_wordColor;
            const QImage image = picture(d);
            QVERIFY(anyPixel(image, QRectF(d->rect()), [&](QRgb p) { return QColor(p) == ui(d)->m_wordColor; }));
            // Every phase reads from the back of the hall: on a black ground,
            // outlined in white, so its black and blue phases show as well
            // as its white ones.
            QCOMPARE(image.pixelColor(2, 2), QColor(Qt::black));
            QVERIFY(anyPixel(image, QRectF(d->rect()), [](QRgb p) { return qGray(p) > 230; }));
        }
        QVERIFY(seen.contains(QColor(Qt::white)));
        // A click on the display closes the announcement on both screens;
        // the display stays.
        QTest::mouseClick(d, Qt::LeftButton, Qt::NoModifier, d->rect().center());
        QTRY_VERIFY(!b->isVisible());
        QVERIFY(!ui(d)->m_wordShown);
        QVERIFY(playersDisplay(f));
        KALVEX_CHECK(verifyBoardMirrorsMain(d));

        // Closed from the main window, it leaves the display too.
        QTest::mouseClick(ui(f)->cBingo, Qt::LeftButton);
        QVERIFY(ui(d)->m_wordShown);
        QTest::mouseClick(ui(b)->RTB1->viewport(), Qt::LeftButton);
        QTRY_VERIFY(!b->isVisible());
        QVERIFY(!ui(d)->m_wordShown);

        // A display opened while the announcement shows is covered at once.
        d->close();
        QTRY_VERIFY(!playersDisplay(f));
        QTest::mouseClick(ui(f)->cBingo, Qt::LeftButton);
        d = open();
        QVERIFY(ui(d)->m_wordShown);
        b->close();
        QVERIFY(!ui(d)->m_wordShown);
    }

    void closingTheMainWindowEndsTheDisplay()
    {
        frmDisplay *d = open();
        QPointer<frmDisplay> watched(d);
        f->close();
        QVERIFY(hasEnded(f));
        QVERIFY(!watched || !watched->isVisible());
    }
};

int main(int argc, char *argv[])
{
    useHallScreens();
    QApplication app(argc, argv);
    TestDisplay test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_display.moc"
