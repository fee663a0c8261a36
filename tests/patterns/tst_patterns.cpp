// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktopScreen.h"
#include "paintRecorder.h"
#include "patternTest.h"
#include "shell/errors/messageBox.h"
#include "shell/mainwindow/frmMain.h"
#include "shell/widgets/colorBoxPad.h"
#include "shell/widgets/colors.h"
#include "shell/widgets/richTextView.h"
#include "shell/widgets/twips.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFrame>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QPaintEvent>
#include <QPushButton>
#include <QRegion>
#include <QSet>
#include <QTest>
#include <QTimer>

// Drives the pattern card through its buttons, its cells and its timer, then checks the card, the
// selection and the timer. Expected pictures come from patternPictures(), looked up by a pattern
// number that starts at 1, and card() reads the real cells back in the same form. Tests of the
// frames choose a pattern and call Timer1_Timer by hand, so nothing has to wait; one test lets the
// real timer run. DemoPattern holds the selection, 0 for none, and DemoStep the frame the next
// tick is to show. The registration here lets a whole PatternPicture be a test data column.
Q_DECLARE_METATYPE(PatternPicture)

// The pattern card, the pattern buttons and the animation, driven as the
// caller drives them; the animation's ticks are called one by one. The
// shading is tested in tst_shading.
class TestPatterns : public PatternTest
{
    Q_OBJECT

private slots:
    void cardAtStartUp()
    {
        QCOMPARE(ui(f)->tDemo[1].widget()->objectName(), QStringLiteral("tDemo(1)"));
        QCOMPARE(ui(f)->tDemoCopies->parentWidget(), ui(f)->Frame1);
        QVERIFY(ui(f)->tDemoCopies->isVisible());
        QCOMPARE(ui(f)->tDemoCopies->focusPolicy(), Qt::NoFocus);
        for (int k = 1; k <= 25; ++k) {
            const ColorBoxElement &cell = ui(f)->tDemo[size_t(k)];
            QVERIFY(cell.exists());
            QCOMPARE(cell.BackColor(), Colors::White);
            const int column = (k - 1) % 5;
            const int row = (k - 1) / 5;
            // Cells are numbered from 1 along the rows: cell 7 has column 1 and row 1, so it
            // starts at 435, 460 twips. The pitch is 10 twips more than the cell's size each way,
            // which leaves a gap between neighbours.
            QCOMPARE(cell.geometry(), Twips::rect(435 * column, 460 * row, 425, 450));
            QVERIFY(ui(f)->Frame1->rect().contains(cell.geometry()));
            // The cell, and nothing over it, takes a click at its middle.
            const QPoint middle = cell.geometry().center();
            QWidget *top = ui(f)->Frame1->childAt(middle);
            QCOMPARE(top, cell.widget());
            // The cell's place is known twice, in Frame1's coordinates and in those of the widget
            // that draws it. A click lands on the right cell only while the two agree.
            QCOMPARE(cell.widget()->mapFrom(ui(f)->Frame1, middle), cell.rectInWidget().center());
        }
        QCOMPARE(patternSelection(f).DemoPattern, qint16(0));
        QCOMPARE(patternSelection(f).DemoStep, qint16(0));
        QVERIFY(!ui(f)->Timer1->isActive());
        QVERIFY(focusInEntry());
    }

    void buttonsCarryTheirPatternsCaptions()
    {
        for (const PatternPicture &p : patternPictures())
            QCOMPARE(ui(f)->cDemoButt[size_t(p.index)]->text(), QString::fromLatin1(p.caption));
    }

    void clickingACellFlipsItAndHandsTheFocusBack_data()
    {
        QTest::addColumn<quint32>("before");
        QTest::addColumn<quint32>("after");
        // White alone turns black; any other colour turns white. The row with 0xFFFFFE, one step
        // off white, shows that the comparison is exact.
        QTest::newRow("white") << Colors::White << Colors::Black;
        QTest::newRow("black") << Colors::Black << Colors::White;
        QTest::newRow("red") << Colors::Red << Colors::White;
        QTest::newRow("almost white") << quint32(0xFFFFFE) << Colors::White;
        QTest::newRow("button face") << Colors::ButtonFace << Colors::White;
    }
    void clickingACellFlipsItAndHandsTheFocusBack()
    {
        QFETCH(quint32, before);
        QFETCH(quint32, after);
        choose(20); // "X": the click leaves the selection alone
        // One call is on the register beforehand, so that a click on the card that reached the
        // calls would show up below.
        clickElement(ui(f)->cButt[4]);
        ColorBoxElement &cell = ui(f)->tDemo[2];
        cell.setBackColor(before);
        QCOMPARE(cell.BackColor(), before);
        // Choosing a pattern leaves the focus in the entry box. It has to be moved away first, or
        // the check after the click would pass without the click doing anything.
        ui(f)->iFontSize->setFocus();

        clickElement(cell);
        QCOMPARE(cell.BackColor(), after);
        QVERIFY(focusInEntry());
        QVERIFY(!cell.widget()->hasFocus());
        QCOMPARE(patternSelection(f).DemoPattern, qint16(20));
        QCOMPARE(calledNumbers(), QList<int> {4});
        QVERIFY(!ui(f)->Timer1->isActive());

        // What is typed next goes to the entry box.
        KalvexFixture::typeAndEnter(QStringLiteral("12"));
        QCOMPARE(calledNumbers(), (QList<int> {4, 12}));
    }

    void eachPatternAsPicturedOnTheCard_data()
    {
        QTest::addColumn<PatternPicture>("expected");
        for (const PatternPicture &p : patternPictures())
            QTest::newRow(p.caption) << p;
    }
    void eachPatternAsPicturedOnTheCard()
    {
        QFETCH(PatternPicture, expected);
        ui(f)->cmdClear->setFocus();
        choose(expected.index);
        QCOMPARE(patternSelection(f).DemoPattern, qint16(expected.index));
        QVERIFY(focusInEntry());
        // A still pattern has its one picture on the card as soon as it is chosen and leaves the
        // timer stopped, so there are no ticks to follow.
        if (!expected.animated()) {
            QCOMPARE(card(), cardPicture(expected.pictures.front()));
            QVERIFY(!ui(f)->Timer1->isActive());
            return;
        }

        // White until the first tick, a moment later; then every frame in
        // turn, and after the last the first again.
        QCOMPARE(card(), whiteCard());
        QVERIFY(ui(f)->Timer1->isActive());
        // The short first interval brings frame 1 up soon after the choice; the first tick then
        // sets the 1500 ms that the later frames keep.
        QCOMPARE(ui(f)->Timer1->interval(), 100);
        QCOMPARE(patternSelection(f).DemoStep, qint16(1));
        for (const char *frame : expected.pictures) {
            Timer1_Timer(f);
            QCOMPARE(card(), cardPicture(frame));
            QCOMPARE(ui(f)->Timer1->interval(), 1500);
        }
        // The step is left one past the last frame and goes back at the next tick. With four
        // frames it reads 5 here; that tick shows frame 1 and leaves 2.
        QCOMPARE(patternSelection(f).DemoStep, qint16(expected.pictures.size() + 1));
        Timer1_Timer(f);
        QCOMPARE(card(), cardPicture(expected.pictures.front()));
        QCOMPARE(patternSelection(f).DemoStep, qint16(2));
        QVERIFY(ui(f)->Timer1->isActive());
        QVERIFY(focusInEntry());
    }

    void choosingTheSelectedPatternAgainTurnsItOff_data()
    {
        QTest::addColumn<int>("pattern");
        QTest::newRow("Inside Cor") << 3;
        QTest::newRow("Kite") << 14;
        QTest::newRow("ALL") << 21;
    }
    void choosingTheSelectedPatternAgainTurnsItOff()
    {
        QFETCH(int, pattern);
        choose(pattern);
        Timer1_Timer(f);
        clickElement(ui(f)->cButt[20]); // a column none of them shades
        // shadedLetters() also compares the look of every button, so this checks that the called
        // 20 is dark as well as which columns are shaded.
        QCOMPARE(shadedLetters(), QString::fromLatin1(pictureOf(pattern).shadedLetters));
        ui(f)->cmdClear->setFocus();

        // The shading goes with the pattern; the call stays.
        choose(pattern);
        // Choosing is a toggle: the number already selected puts DemoPattern back to 0, and the
        // card, the shading and the timer follow it.
        QCOMPARE(patternSelection(f).DemoPattern, qint16(0));
        QCOMPARE(card(), whiteCard());
        QCOMPARE(calledNumbers(), QList<int> {20});
        QCOMPARE(shadedLetters(), QString());
        QVERIFY(greyNumbers().isEmpty());
        QVERIFY(!ui(f)->Timer1->isActive());
        QVERIFY(focusInEntry());
        QCOMPARE(callRegister(f).BallCount, qint16(1));
    }

    void stampTimeline()
    {
        // Selected at 0 s; the ticks come at 0.1, 1.6, 3.1, 4.6 and 6.1 s.
        choose(4);
        QCOMPARE(card(), whiteCard());
        QCOMPARE(ui(f)->Timer1->interval(), 100);
        const PatternPicture &stamp = pictureOf(4);
        // Frame numbers here start at 1, while the pictures are indexed from 0, hence the frame -
        // 1 below. The fifth tick is back at frame 1.
        const int frameAtTick[] = {1, 2, 3, 4, 1, 2};
        qint16 step = 1;
        for (int frame : frameAtTick) {
            Timer1_Timer(f);
            QCOMPARE(card(), cardPicture(stamp.pictures[size_t(frame - 1)]));
            QCOMPARE(ui(f)->Timer1->interval(), 1500);
            QVERIFY(ui(f)->Timer1->isActive());
            // The step is always the frame just shown plus one, even after the last: frame 4
            // leaves 5, not 1.
            step = qint16(frame + 1);
            QCOMPARE(patternSelection(f).DemoStep, step);
        }
    }

    void theRealTimerShowsTheFirstFrameSoonAndTheNextLater()
    {
        // Coarse bounds only: a busy machine makes ticks late, never early.
        const PatternPicture &nine = pictureOf(7);
        choose(7);
        QElapsedTimer clock;
        clock.start();
        QCOMPARE(card(), whiteCard());
        // The wait keeps the event loop turning, which the timer needs to fire; the white card
        // above is read before any such turn.
        QTRY_COMPARE_WITH_TIMEOUT(card(), cardPicture(nine.pictures[0]), 5000);
        const qint64 first = clock.elapsed();
        QTRY_COMPARE_WITH_TIMEOUT(card(), cardPicture(nine.pictures[1]), 10000);
        // The bound is below the 1500 ms interval because the first reading is taken when the wait
        // notices frame 1, which can be some time after the tick, and that shortens the measured
        // gap.
        QVERIFY2(clock.elapsed() - first >= 1000, qPrintable(QString::number(clock.elapsed() - first)));
    }

    void aHandFlippedCellLastsUntilTheNextFrame()
    {
        const PatternPicture &stamp = pictureOf(4);
        choose(4);
        Timer1_Timer(f);
        clickElement(ui(f)->tDemo[13]);
        clickElement(ui(f)->tDemo[1]);
        // Frame 1 of "Stamp" is the block of cells 1, 2, 6 and 7. The clicks turned 13, the middle
        // of the third row, black and 1 white, and left the other three alone.
        QCOMPARE(card(), QStringLiteral(".X.../XX.../..X../...../....."));
        QVERIFY(focusInEntry());
        // A tick sets the whole card and not just the cells that differ between frames, so both
        // hand-made changes go.
        Timer1_Timer(f);
        QCOMPARE(card(), cardPicture(stamp.pictures[1]));
    }

    void aClickStopsTheAnimationAndTheNextRestartsIt()
    {
        const PatternPicture &nine = pictureOf(7);
        choose(7);
        Timer1_Timer(f);
        Timer1_Timer(f);
        QCOMPARE(card(), cardPicture(nine.pictures[1]));

        choose(7);
        QVERIFY(!ui(f)->Timer1->isActive());
        QCOMPARE(card(), whiteCard());
        // A tick that finds no animated pattern leaves the card white.
        Timer1_Timer(f);
        QCOMPARE(card(), whiteCard());
        // Turning the pattern off leaves the step where two ticks had brought it. It is the next
        // choice that sets it back, which is why the restart below begins with frame 1 and not
        // frame 3.
        QCOMPARE(patternSelection(f).DemoStep, qint16(3));

        choose(7);
        QVERIFY(ui(f)->Timer1->isActive());
        QCOMPARE(ui(f)->Timer1->interval(), 100);
        Timer1_Timer(f);
        QCOMPARE(card(), cardPicture(nine.pictures[0]));

        // Another pattern stops it too.
        choose(20);
        QVERIFY(!ui(f)->Timer1->isActive());
        QCOMPARE(card(), cardPicture(pictureOf(20).pictures[0]));
    }

    void aFrameRepaintsOnlyTheCard()
    {
        choose(5); // "Dbl Stamp": every frame changes cells
        Timer1_Timer(f);
        // Paints still pending from the choice and from frame 1 have to be done before the
        // recorder goes in, or they would be counted as part of frame 2.
        QCoreApplication::processEvents();
        repaintNow(f);

        PaintRecorder recorder;
        // A filter on the application sees the paint events of every widget, so a stray repaint
        // elsewhere in the window is caught too.
        qApp->installEventFilter(&recorder);
        Timer1_Timer(f);
        repaintNow(f);
        qApp->removeEventFilter(&recorder);

        // Painted: the card's cells, each within its own rectangle.
        QRegion cells;
        // The cells are gathered in the window's coordinates, where areas painted in different
        // widgets can be compared. The gaps between cells stay out of the region, so painting into
        // a gap fails below.
        for (int k = 1; k <= 25; ++k)
            cells += QRect(ui(f)->tDemo[size_t(k)].widget()->mapTo(f, ui(f)->tDemo[size_t(k)].rectInWidget().topLeft()),
                           ui(f)->tDemo[size_t(k)].rectInWidget().size());
        QVERIFY(!recorder.painted.isEmpty());
        QRegion paintedArea;
        for (auto it = recorder.painted.cbegin(); it != recorder.painted.cend(); ++it) {
            auto *w = static_cast<QWidget *>(it.key());
            QVERIFY2(w == ui(f)->tDemo[1].widget() || w == ui(f)->tDemoCopies, qPrintable(w->objectName()));
            const QRegion inWindow = it.value().translated(w->mapTo(f, QPoint(0, 0)));
            QVERIFY2((inWindow - cells).isEmpty(), qPrintable(w->objectName()));
            paintedArea += inWindow;
        }
        // Frames 1 and 2 of "Dbl Stamp" differ in cells 4, 5, 9, 10, 19, 20, 24 and 25.
        for (int k : {4, 5, 9, 10, 19, 20, 24, 25}) {
            const ColorBoxElement &cell = ui(f)->tDemo[size_t(k)];
            const QRect r(cell.widget()->mapTo(f, cell.rectInWidget().topLeft()), cell.rectInWidget().size());
            QVERIFY(paintedArea.contains(r));
        }
    }
};

KALVEX_DESKTOP_TEST_MAIN(TestPatterns)
#include "tst_patterns.moc"
