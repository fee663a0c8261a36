// SPDX-License-Identifier: GPL-3.0-or-later
#include "board/boardText.h"
#include "board/randomDraw.h"
#include "desktopScreen.h"
#include "kalvexTest.h"
#include "paintRecorder.h"
#include "shell/errors/messageBox.h"
#include "shell/mainwindow/frmMain.h"
#include "shell/widgets/colors.h"
#include "shell/widgets/richTextView.h"
#include "testHooks.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <QTimer>

// The caller board driven as the caller drives it: clicks, keys, the font
// size box and the Clear Board question.
class TestBoard : public KalvexTest
{
    Q_OBJECT

    QList<int> redNumbers() const { return m_kalvex->redNumbers(); }
    int marked() const { return m_kalvex->markedCount(); }
    void verifyButtonsMirrorFlags() const { m_kalvex->verifyButtonsMirrorFlags(); }
    void verifyFocusBackInEmptyEntry() const { m_kalvex->verifyFocusBackInEmptyEntry(); }

protected:
    // Drops the seed that keyRDrawsAndIsNeverTyped sets, so its fixed sequence of draws does not
    // outlive the test.
    void finished() override { TestHooks::setDrawSeed(std::nullopt); }

private slots:
    void boardAsDrawnAtStartUp()
    {
        // The view's text must match the BoardText strings to the character, line breaks included;
        // the spelling of those strings is checked separately in the table tests.
        QCOMPARE(ui(f)->RTB2->Text(), BoardText::numbers());
        QCOMPARE(ui(f)->RTB1->Text(), BoardText::bigLetters());
        QCOMPARE(ui(f)->RTB5->Text(), BoardText::smallLetters());
        QVERIFY(redNumbers().isEmpty());
        // Drawn in the face the font system gives for Courier New.
        QCOMPARE(QFontInfo(ui(f)->RTB2->font()).family(), QFontInfo(QFont(QStringLiteral("Courier New"))).family());
        QVERIFY(ui(f)->RTB2->font().bold());
        QCOMPARE(ui(f)->RTB2->font().pointSizeF(), 33.0);
        QCOMPARE(ui(f)->RTB1->font().pointSizeF(), 33.0);
        QCOMPARE(ui(f)->RTB5->font().pointSizeF(), 17.0);
        // The alignment is checked on blank lines too, but the colour only where there is text: an
        // empty block has no fragment to read a format from. RTB1 has such blank blocks between
        // its letters.
        for (RichTextView *letters : {ui(f)->RTB1, ui(f)->RTB5}) {
            for (QTextBlock b = letters->document()->begin(); b.isValid(); b = b.next()) {
                QCOMPARE(b.blockFormat().alignment(), Qt::AlignHCenter);
                if (!b.text().isEmpty())
                    QCOMPARE(b.begin().fragment().charFormat().foreground().color(), QColor(Qt::blue));
            }
        }
        KALVEX_CHECK(verifyButtonsMirrorFlags());
    }

    void buttonsStandInTheirGrid()
    {
        // The places are worked out in design units, 15 to a pixel: buttons start 420 units in (28
        // pixels) and step by 405 (27 pixels), so buttons 24 pixels wide leave gaps of 3.
        for (int n = 1; n <= 75; ++n) {
            QCOMPARE(ui(f)->cButt[n].text(), QString::number(n));
            // Numbers count from 1 and the grid from 0, so 1 is taken off first: 15 gives column
            // 14 of row 0, while 16 gives column 0 of row 1.
            const int column = (n - 1) % 15;
            const int row = (n - 1) / 15;
            QCOMPARE(ui(f)->cButt[n].geometry(),
                     QRect(qRound((420 + column * 405) / 15.0), qRound((420 + row * 405) / 15.0), 24, 24));
            // The button, and nothing over it, takes a click at its middle.
            const QPoint middle = ui(f)->cButt[n].geometry().center();
            // childAt returns the topmost child at a point, so a label or frame lying over a
            // button would be returned in its place. The mapFrom check then shows that the
            // button's part of its widget sits exactly where geometry() says.
            QWidget *container = ui(f)->cButt[1].widget()->parentWidget();
            QCOMPARE(container->childAt(middle), ui(f)->cButt[n].widget());
            QCOMPARE(ui(f)->cButt[n].widget()->mapFrom(container, middle), ui(f)->cButt[n].rectInWidget().center());
        }
        // A place written out by hand, apart from the formula above: 16 opens the second row, at
        // 420 / 15 = 28 and 825 / 15 = 55.
        QCOMPARE(ui(f)->cButt[16].pos(), QPoint(28, 55));
    }

    // One click must reach the count label, the register, the button colour, the big board, the
    // current number and the past numbers together. Four more calls then show how the earlier
    // numbers move along the history.
    void clickingAButtonCallsItEverywhereAtOnce()
    {
        m_kalvex->call(7);
        QCOMPARE(ui(f)->lblCallCnt->text(), QStringLiteral("Balls Called: 1"));
        QCOMPARE(callRegister(f).Called[7], qint16(1));
        QCOMPARE(ui(f)->cButt[7].BackColor(), Colors::ButtonShadow);
        QCOMPARE(redNumbers(), QList<int> {7});
        QCOMPARE(ui(f)->RTB3->Text(), QStringLiteral("B7"));
        QCOMPARE(ui(f)->RTB3->document()->begin().blockFormat().alignment(), Qt::AlignHCenter);
        // QTextCursor::charFormat reads the character before the cursor, so position 1 gives the
        // format of the B in B7.
        QTextCursor c(ui(f)->RTB3->document());
        c.setPosition(1);
        QCOMPARE(c.charFormat().foreground().color(), QColor(Qt::red));
        // The first call has nothing before it: the four past places are empty and leave one blank
        // apiece. A filled place takes four characters, the entry padded to three and a blank, as
        // in "B3  ".
        QCOMPARE(ui(f)->RTB4->Text(), QStringLiteral("    "));
        KALVEX_CHECK(verifyFocusBackInEmptyEntry());

        for (int n : {3, 14, 29, 75})
            m_kalvex->call(n);
        QCOMPARE(ui(f)->RTB3->Text(), QStringLiteral("O75"));
        // Past numbers run from the newest back and leave out the current one: after 7, 3, 14, 29
        // and 75 the view reads 29, 14, 3, 7, with 75 in RTB3.
        QCOMPARE(ui(f)->RTB4->Text(), QStringLiteral("I29 B14 B3  B7  "));
        QCOMPARE(callRegister(f).BallCount, qint16(5));
        // The red numbers come in board order, not in the order of calling: 7 was called before 3
        // but stands after it.
        QCOMPARE(redNumbers(), (QList<int> {3, 7, 14, 29, 75}));
        KALVEX_CHECK(verifyButtonsMirrorFlags());
    }

    void aCallRepaintsOnlyItsCell_data()
    {
        // The rows cover the edges of the text as well as its middle: the very first cell, one
        // with neighbours on both sides, one just before a line break and the one that ends the
        // text.
        QTest::addColumn<int>("number");
        QTest::newRow("first of the board") << 1;
        QTest::newRow("mid-row") << 38;
        QTest::newRow("last of a row") << 60;
        QTest::newRow("last of the board") << 75;
    }

    // What changes on the board is the called number's cell: only its place
    // is repainted, not its row, and the screen then shows the board as
    // painting it whole does.
    void aCallRepaintsOnlyItsCell()
    {
        QFETCH(int, number);
        QWidget *board = ui(f)->RTB2->viewport();
        // An unexposed window paints nothing, so without this wait the recorder could miss the
        // paint it is there to measure.
        QVERIFY(QTest::qWaitForWindowExposed(f));
        // The board as a game has it after its first call, painted.
        m_kalvex->call(number == 75 ? 74 : 75);
        // Paints left over from the first call are flushed before the recorder goes in. Otherwise
        // they would be counted with the second call's and widen the measured area.
        f->repaint();
        QCoreApplication::processEvents();
        PaintRecorder recorder;
        board->installEventFilter(&recorder);
        m_kalvex->call(number);
        // The update is delivered later, from the event loop, so the test polls for it. The long
        // limit costs nothing when the paint comes quickly.
        QTRY_VERIFY_WITH_TIMEOUT(recorder.painted.contains(board), 60000);
        // The bounding rectangle joins the recorded pieces, so two small repaints far apart would
        // fail the width check just as one wide repaint would.
        const QRect painted = recorder.painted.value(board).boundingRect();
        // A cell is 3 of the 45 characters in a row, about a fifteenth of the width. A fifth
        // leaves room for margins around the glyphs, yet is far too narrow for a whole row.
        QVERIFY2(
            painted.width() < board->width() / 5,
            qPrintable(QStringLiteral("%1 pixels of a row of %2 repainted").arg(painted.width()).arg(board->width())));

        // The offscreen screen hands back the window's backing store.
        const QImage screen = f->screen()->grabWindow(f->winId()).toImage().convertToFormat(QImage::Format_RGB32);
        const QImage onScreen = screen.copy(QRect(board->mapTo(f, QPoint(0, 0)), board->size()));
        // grab() paints the viewport afresh, while the screen picture holds what the partial
        // repaint left behind. A spot that should have been repainted but was not shows up as a
        // difference. Both are in RGB32, so they are compared in one format.
        const QImage whole = board->grab().toImage().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(onScreen, whole);
        // The repainted place is the called number's, now red.
        int reds = 0;
        // The comparison above would also hold if neither picture showed the call, so red pixels
        // are counted inside the repainted place. The loose colour limits let the softened edges
        // of the digits count as well.
        for (int y = painted.top(); y <= painted.bottom(); ++y) {
            for (int x = painted.left(); x <= painted.right(); ++x) {
                const QColor c = whole.pixelColor(x, y);
                reds += c.red() > 180 && c.green() < 80 && c.blue() < 80;
            }
        }
        QVERIFY(reds > 0);
    }

    // Taking back a call clears the mark, the button colour and the red number, but not the ball
    // count, the current number or the history. Calling the number again therefore counts as a new
    // ball.
    void unCallingAsksAndTakesBackOnlyTheMark()
    {
        m_kalvex->call(5);
        m_kalvex->call(20);

        // The answer is set before the click because the question comes up while the click is
        // being handled, when the test can no longer step in.
        KalvexFixture::answerNext(QMessageBox::No);
        m_kalvex->call(20);
        const MessageBox::Shown asked = TestHooks::shownMessageBoxes().last();
        QCOMPARE(asked.text, QStringLiteral("Clearing button,\r\nAre you sure?"));
        QCOMPARE(asked.title, QStringLiteral("Clear Board"));
        QCOMPARE(asked.buttons, QMessageBox::Yes | QMessageBox::No);
        QCOMPARE(asked.icon, QMessageBox::NoIcon);
        QCOMPARE(callRegister(f).Called[20], qint16(1));
        QCOMPARE(redNumbers(), (QList<int> {5, 20}));

        KalvexFixture::answerNext(QMessageBox::Yes);
        m_kalvex->call(20);
        QCOMPARE(callRegister(f).Called[20], qint16(0));
        QCOMPARE(ui(f)->cButt[20].BackColor(), Colors::ButtonFace);
        QCOMPARE(redNumbers(), QList<int> {5});
        // Two balls were called and the count stays at 2, though one mark is left. Count and marks
        // are separate after an un-call.
        QCOMPARE(callRegister(f).BallCount, qint16(2));
        QCOMPARE(ui(f)->lblCallCnt->text(), QStringLiteral("Balls Called: 2"));
        QCOMPARE(ui(f)->RTB3->Text(), QStringLiteral("I20"));
        // Slot 0 stays 0 and the newest call stands in slot 1, so 20 comes before 5. The un-called
        // 20 keeps its place.
        QCOMPARE(callRegister(f).LastCalls, (std::array<qint16, 6> {0, 20, 5, 0, 0, 0}));
        KALVEX_CHECK(verifyFocusBackInEmptyEntry());

        m_kalvex->call(20);
        QCOMPARE(callRegister(f).BallCount, qint16(3));
        // The second call of 20 goes in front of the first rather than replacing it, so 20 stands
        // twice and 5 moves to slot 3.
        QCOMPARE(callRegister(f).LastCalls, (std::array<qint16, 6> {0, 20, 20, 5, 0, 0}));
        TestHooks::clearShownMessageBoxes();
    }

    void typedEntries_data()
    {
        // The entry rule itself is tested as a table without a window; here
        // only the route from the keys to the call.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("called");
        QTest::newRow("b12") << "b12" << 12;
        QTest::newRow("X7") << "X7" << 0;
    }
    void typedEntries()
    {
        QFETCH(QString, typed);
        QFETCH(int, called);
        KalvexFixture::typeAndEnter(typed);
        // A called value of 0 means that the entry calls nothing. X7 must leave no mark and no
        // count, and the box is still emptied for the next entry.
        QCOMPARE(marked(), called ? 1 : 0);
        if (called)
            QCOMPARE(callRegister(f).Called[called], qint16(1));
        QCOMPARE(callRegister(f).BallCount, qint16(called ? 1 : 0));
        KALVEX_CHECK(verifyFocusBackInEmptyEntry());
    }

    void typingAMarkedNumberAsksToUnCall()
    {
        // The number is typed bare first and with its letter the second time. Both forms lead to
        // 44, so the second entry meets a marked number and brings the question instead of another
        // call.
        KalvexFixture::typeAndEnter(QStringLiteral("44"));
        KalvexFixture::answerNext(QMessageBox::Yes);
        KalvexFixture::typeAndEnter(QStringLiteral("G44"));
        QCOMPARE(TestHooks::shownMessageBoxes().last().title, QStringLiteral("Clear Board"));
        QCOMPARE(callRegister(f).Called[44], qint16(0));
        TestHooks::clearShownMessageBoxes();
    }

    void entryBoxKeepsNoUndoHistory()
    {
        // The box is never seen: an undo in it could only bring back, out of
        // sight, a number already called.
        KalvexFixture::typeAndEnter(QStringLiteral("12"));
        QCOMPARE(callRegister(f).Called[12], qint16(1));
        // If the undo brought 12 back into the box, the Return below would enter it a second time,
        // and as 12 is already marked the un-call question would appear. An empty list of shown
        // boxes proves that it did not.
        KalvexFixture::pressKey(Qt::Key_Z, Qt::ControlModifier);
        // Should the un-call question come, it is closed rather than waited for.
        QTimer::singleShot(1000, f, [] {
            if (QWidget *box = QApplication::activeModalWidget())
                box->close();
        });
        KalvexFixture::pressKey(Qt::Key_Return);
        QVERIFY(TestHooks::shownMessageBoxes().isEmpty());
        QCOMPARE(callRegister(f).Called[12], qint16(1));

        // Keys that call nothing leave no history to grow, and the box still
        // takes what is typed.
        for (int i = 0; i < 500; ++i) {
            // Backspace leaves a lone x, which calls nothing on Return. Typing, deleting and
            // entering are each a chance for the box to gather history, and undo must be
            // unavailable in every round.
            KalvexFixture::type(QStringLiteral("x7"));
            KalvexFixture::pressKey(Qt::Key_Backspace);
            QVERIFY(!ui(f)->Text1->isUndoAvailable());
            KalvexFixture::pressKey(Qt::Key_Return);
        }
        // Moving the cursor back between the two digits makes 35 out of 5 and 3, which shows that
        // ordinary editing still works. Ctrl+Z must then leave both digits where they are.
        KalvexFixture::type(QStringLiteral("5"));
        KalvexFixture::pressKey(Qt::Key_Left);
        KalvexFixture::type(QStringLiteral("3"));
        KalvexFixture::pressKey(Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(ui(f)->Text1->text(), QStringLiteral("35"));
        QVERIFY(!ui(f)->Text1->isUndoAvailable());
        KalvexFixture::pressKey(Qt::Key_Return);
        QCOMPARE(callRegister(f).Called[35], qint16(1));
        // Just 12 and 35 are marked: none of the 500 rounds called a number.
        QCOMPARE(m_kalvex->markedCount(), 2);
        KALVEX_CHECK(m_kalvex->verifyFocusBackInEmptyEntry());
    }

    void keyRDrawsAndIsNeverTyped()
    {
        // A fixed seed makes the draws the same on every run. The checks depend on how many
        // numbers are marked, not on which ones.
        TestHooks::setDrawSeed(7);
        // The r starts a draw at once, without Enter, and empties the box. The 1 typed before it
        // is dropped, so one number is marked, by the draw.
        KalvexFixture::type(QStringLiteral("1r"));
        QCOMPARE(marked(), 1);
        QCOMPARE(ui(f)->Text1->text(), QString());
        KalvexFixture::type(QStringLiteral("R"));
        QCOMPARE(marked(), 2);
        QTest::mouseClick(ui(f)->cRandNum, Qt::LeftButton);
        // Three marks after three draws mean three different numbers, as a repeat would have left
        // the mark count lower.
        QCOMPARE(marked(), 3);
        QCOMPARE(callRegister(f).BallCount, qint16(3));
        KALVEX_CHECK(verifyFocusBackInEmptyEntry());
        KALVEX_CHECK(verifyButtonsMirrorFlags());
    }

    void keyPWithAutoDrawOffOnlyEmptiesTheBox()
    {
        // The pending 4 is thrown away with the key: the box is empty and no number is marked, so
        // P does not act as Enter.
        KalvexFixture::type(QStringLiteral("4p"));
        QCOMPARE(ui(f)->Text1->text(), QString());
        QCOMPARE(marked(), 0);
    }

    void lastNumberLeftIsDrawnAndAFullBoardCallsNothing()
    {
        for (int n = 1; n <= 75; ++n) {
            if (n != 61)
                m_kalvex->call(n);
        }
        // With 74 numbers called, 61 is the one left, so the result is certain without a seed. The
        // draw has to find that single free number among the marked ones.
        KalvexFixture::pressKey(Qt::Key_R);
        QCOMPARE(callRegister(f).Called[61], qint16(1));
        QCOMPARE(ui(f)->RTB3->Text(), QStringLiteral("O61"));
        QCOMPARE(callRegister(f).BallCount, qint16(75));

        // The list is emptied first so that the size check below counts just the box this click
        // brings up.
        TestHooks::clearShownMessageBoxes();
        KalvexFixture::answerNext(QMessageBox::Ok);
        QTest::mouseClick(ui(f)->cRandNum, Qt::LeftButton);
        QCOMPARE(TestHooks::shownMessageBoxes().size(), 1);
        QCOMPARE(TestHooks::shownMessageBoxes().first().text, QStringLiteral("Full Board...."));
        QCOMPARE(TestHooks::shownMessageBoxes().first().title, QStringLiteral("Kalvex"));
        QCOMPARE(TestHooks::shownMessageBoxes().first().buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
        // A draw on a full board must not count as a ball: the total stays at 75.
        QCOMPARE(callRegister(f).BallCount, qint16(75));
        TestHooks::clearShownMessageBoxes();
    }

    void fontSizeBox_data()
    {
        // typed is entered with Enter, boxAfter is what the box then shows and points is the size
        // drawn. A size outside 5 to 100 is rewritten in the box, while text that is no number
        // stays there and the board is drawn at 33.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("boxAfter");
        QTest::addColumn<double>("points");
        QTest::newRow("in range") << "40"
                                  << "40" << 40.0;
        QTest::newRow("below the limit") << "3"
                                         << "5" << 5.0;
        QTest::newRow("above the limit") << "150"
                                         << "100" << 100.0;
        QTest::newRow("fraction") << "33.5"
                                  << "33.5" << 33.5;
        QTest::newRow("not a number") << "abc"
                                      << "abc" << 33.0;
    }
    void fontSizeBox()
    {
        QFETCH(QString, typed);
        QFETCH(QString, boxAfter);
        QFETCH(double, points);
        // The number is called before the size changes, so the check for red 9 below shows that
        // the redraw keeps the marks.
        m_kalvex->call(9);
        m_kalvex->clickFontSizeBox();
        QCOMPARE(QApplication::focusWidget(), ui(f)->iFontSize);
        KalvexFixture::typeAndEnter(typed);
        QCOMPARE(ui(f)->iFontSize->currentText(), boxAfter);
        // An editable QComboBox by default adds the text entered to its list. The count must stay
        // at 16 even for a size such as 33.5.
        QCOMPARE(ui(f)->iFontSize->count(), 16);
        QCOMPARE(ui(f)->RTB2->font().pointSizeF(), points);
        QCOMPARE(ui(f)->RTB1->font().pointSizeF(), points);
        // The small letters do not follow the size box; they stay at their starting 17 points.
        QCOMPARE(ui(f)->RTB5->font().pointSizeF(), 17.0);
        QCOMPARE(redNumbers(), QList<int> {9});
        KALVEX_CHECK(verifyFocusBackInEmptyEntry());
        // The next number typed is a call, not more digits of the size.
        KalvexFixture::typeAndEnter(QStringLiteral("7"));
        QCOMPARE(redNumbers(), (QList<int> {7, 9}));
        QCOMPARE(ui(f)->iFontSize->currentText(), boxAfter);
    }

    void choosingAFontSizeFromTheListRedraws()
    {
        m_kalvex->call(52);
        // The arrow at the box's right end opens the list.
        QTest::mouseClick(ui(f)->iFontSize, Qt::LeftButton, {},
                          QPoint(ui(f)->iFontSize->width() - 4, ui(f)->iFontSize->height() / 2));
        QListView *list = ui(f)->iFontSize->findChild<QListView *>();
        QVERIFY(list);
        QTRY_VERIFY(list->isVisible());
        // Index 15 is the last of the 16 entries, 52.
        const QModelIndex last = ui(f)->iFontSize->model()->index(15, 0);
        // An entry outside the visible part of the list has its rectangle outside the viewport,
        // and a click there would miss it. Scrolling comes before visualRect is read.
        list->scrollTo(last);
        // The list takes no click that comes as quickly as a double click
        // after it opened; the caller's second click comes later.
        QTest::qWait(QApplication::doubleClickInterval() + 50);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(last).center());
        QCOMPARE(ui(f)->iFontSize->currentText(), QStringLiteral("52"));
        QCOMPARE(ui(f)->RTB2->font().pointSizeF(), 52.0);
        QCOMPARE(redNumbers(), QList<int> {52});
        KALVEX_CHECK(verifyFocusBackInEmptyEntry());
    }

    void clearBoard()
    {
        // One number from each row of the board, B to O, so a clearing that skipped a row would
        // leave a mark behind.
        for (int n : {1, 17, 33, 49, 65})
            m_kalvex->call(n);

        KalvexFixture::answerNext(QMessageBox::No);
        QTest::mouseClick(ui(f)->cmdClear, Qt::LeftButton);
        QCOMPARE(TestHooks::shownMessageBoxes().last().text, QStringLiteral("Clearing board,\r\nAre you sure?"));
        QCOMPARE(TestHooks::shownMessageBoxes().last().title, QStringLiteral("Clear Board"));
        QCOMPARE(marked(), 5);
        QCOMPARE(redNumbers().size(), 5);
        KALVEX_CHECK(verifyFocusBackInEmptyEntry());

        KalvexFixture::answerNext(QMessageBox::Yes);
        QTest::mouseClick(ui(f)->cmdClear, Qt::LeftButton);
        QCOMPARE(marked(), 0);
        QVERIFY(redNumbers().isEmpty());
        QCOMPARE(ui(f)->RTB2->Text(), BoardText::numbers());
        QCOMPARE(ui(f)->RTB1->Text(), BoardText::bigLetters());
        // After clearing, both views are truly empty. The four blanks of an empty history come
        // back in RTB4 with the next call, as checked at the end.
        QCOMPARE(ui(f)->RTB3->Text(), QString());
        QCOMPARE(ui(f)->RTB4->Text(), QString());
        QCOMPARE(ui(f)->lblCallCnt->text(), QStringLiteral("Balls Called: 0"));
        QCOMPARE(callRegister(f).BallCount, qint16(0));
        QCOMPARE(callRegister(f).LastCalls, (std::array<qint16, 6> {}));
        QCOMPARE(patternSelection(f).DemoPattern, qint16(0));
        KALVEX_CHECK(verifyButtonsMirrorFlags());
        KALVEX_CHECK(verifyFocusBackInEmptyEntry());

        m_kalvex->call(2);
        QCOMPARE(ui(f)->lblCallCnt->text(), QStringLiteral("Balls Called: 1"));
        QCOMPARE(ui(f)->RTB4->Text(), QStringLiteral("    "));
        TestHooks::clearShownMessageBoxes();
    }

    void clearBoardDrawsAnUnusableSizeAt33()
    {
        // Typed into the box without Enter.
        m_kalvex->clickFontSizeBox();
        // Without Enter the text is not corrected, so the redraw that follows the clearing meets
        // it as typed. It falls back to 33 points and leaves the word in the box.
        KalvexFixture::type(QStringLiteral("big"));
        KalvexFixture::answerNext(QMessageBox::Yes);
        QTest::mouseClick(ui(f)->cmdClear, Qt::LeftButton);
        QCOMPARE(ui(f)->RTB2->font().pointSizeF(), 33.0);
        QCOMPARE(ui(f)->iFontSize->currentText(), QStringLiteral("big"));
        TestHooks::clearShownMessageBoxes();
    }

    // At sizes where a row of fifteen numbers takes more than one line, each
    // big letter still stands on the first line of its row, and a row breaks
    // between its cells, never inside a number; in the starting window and
    // after the window changes size.
    void lettersStayLevelWithWrappedRows_data()
    {
        QTest::addColumn<QString>("size");
        // A width of 0 keeps the starting window. The 100 asks for less than the window allows,
        // which makes it shrink as far as it can.
        QTest::addColumn<int>("width");
        QTest::newRow("33 at the start") << "33" << 0;
        QTest::newRow("52 at the start") << "52" << 0;
        QTest::newRow("100 at the start") << "100" << 0;
        QTest::newRow("52, smallest window") << "52" << 100;
        QTest::newRow("100, wider window") << "100" << 1500;
    }
    void lettersStayLevelWithWrappedRows()
    {
        QFETCH(QString, size);
        QFETCH(int, width);
        ui(f)->iFontSize->setCurrentText(size);
        iFontSize_Click(f);
        if (width) {
            f->resize(width, f->height());
            // A resize settles in steps, so the test waits for the view to follow the window and
            // then for the text to be laid out at the new width. For 1500 the view's right edge
            // must reach at least 1380; for 100 the limit uses 926 instead, giving 806.
            QTRY_VERIFY(ui(f)->RTB2->geometry().right() + 60 >= qMax(width, 926) - 60);
            QTRY_VERIFY(ui(f)->RTB2->document()->textWidth() == ui(f)->RTB2->viewport()->width());
        }
        QCoreApplication::processEvents();
        QTextDocument *letters = ui(f)->RTB1->document();
        QTextDocument *rows = ui(f)->RTB2->document();
        int wrapped = 0;
        for (int r = 0; r < 5; ++r) {
            // Rows and letters are both separated by a blank block, so the row with index r is
            // block 2 * r in either document: N, with r = 2, is block 4.
            const QTextBlock letter = letters->findBlockByNumber(2 * r);
            const QTextBlock row = rows->findBlockByNumber(2 * r);
            QCOMPARE(letter.text().trimmed(), QString(QLatin1Char("BINGO"[r])));
            // A line's y is relative to its block, so the block's top is added to get a height in
            // the document. The two views can then be compared, with under a pixel allowed for
            // rounding.
            const double letterTop
                = letters->documentLayout()->blockBoundingRect(letter).top() + letter.layout()->lineAt(0).y();
            const double rowTop = rows->documentLayout()->blockBoundingRect(row).top() + row.layout()->lineAt(0).y();
            QVERIFY2(
                qAbs(letterTop - rowTop) < 1,
                qPrintable(QStringLiteral("%1 at %2, its row at %3").arg(letter.text()).arg(letterTop).arg(rowTop)));
            const QString text = row.text();
            for (int l = 1; l < row.layout()->lineCount(); ++l) {
                // textStart is where line l begins within the row. Cells are three wide and hold
                // at most two digits after a blank, so a digit on both sides of a break can only
                // mean a split number.
                const int start = row.layout()->lineAt(l).textStart();
                QVERIFY2(!(text.at(start - 1).isDigit() && text.at(start).isDigit()),
                         qPrintable(QStringLiteral("row %1 breaks inside a number at %2").arg(r + 1).arg(start)));
            }
            wrapped += row.layout()->lineCount() - 1;
        }
        // The extra lines of the five rows are added up. At 33 points there are none; at the
        // larger sizes at least five are required, so the level check is known to have run on
        // wrapped rows.
        if (size == QStringLiteral("33"))
            QCOMPARE(wrapped, 0);
        else
            QVERIFY(wrapped >= 5);
    }

    void shadowButtonsTogglesOnlyItsMark()
    {
        QVERIFY(ui(f)->mnuShaddow->isChecked());
        // Triggering twice returns the menu mark to where it began, and neither the called numbers
        // nor the buttons may change on the way.
        ui(f)->mnuShaddow->trigger();
        QVERIFY(!ui(f)->mnuShaddow->isChecked());
        ui(f)->mnuShaddow->trigger();
        QVERIFY(ui(f)->mnuShaddow->isChecked());
        QCOMPARE(marked(), 0);
        KALVEX_CHECK(verifyButtonsMirrorFlags());
    }

    void countStopsAtItsLargestValue()
    {
        // The count is set just under the largest qint16 instead of being reached by calls. The
        // first call takes it to 32767; the second must leave it there rather than wrap to a
        // negative number, though its ball is still called.
        callRegister(f).BallCount = 32766;
        m_kalvex->call(1);
        QCOMPARE(callRegister(f).BallCount, qint16(32767));
        m_kalvex->call(2);
        QCOMPARE(callRegister(f).BallCount, qint16(32767));
        QCOMPARE(ui(f)->lblCallCnt->text(), QStringLiteral("Balls Called: 32767"));
    }
};

KALVEX_DESKTOP_TEST_MAIN(TestBoard)
#include "tst_board.moc"
