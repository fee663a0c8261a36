#include "board/boardText.h"
#include "board/randomDraw.h"
#include "kalvexFixture.h"
#include "shell/colorButton.h"
#include "shell/colors.h"
#include "shell/frmMain.h"
#include "shell/messageBox.h"
#include "shell/richTextView.h"
#include "typedEntryCases.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTimer>

// The caller board driven as the caller drives it: clicks, keys, the font
// size box and the Clear Board question.
class TestBoard : public QObject
{
    Q_OBJECT

    KalvexFixture *m_kalvex = nullptr;
    frmMain *f = nullptr;

    QColor boardColor(int n)
    {
        // The document holds one character per line break, the board's
        // positions two; the colour is read at the cell's last digit.
        const int documentPosition = BoardText::cellPosition(n) - 2 * ((n - 1) / 15);
        QTextCursor c(f->RTB2->document());
        c.setPosition(documentPosition + 3);
        return c.charFormat().foreground().color();
    }
    QList<int> redNumbers()
    {
        QList<int> red;
        for (int n = 1; n <= 75; ++n) {
            if (boardColor(n) == QColor(Qt::red))
                red << n;
        }
        return red;
    }
    void type(const QString &text)
    {
        QTest::keyClicks(f->Text1, text);
        QTest::keyClick(f->Text1, Qt::Key_Return);
    }
    int marked() { return int(std::count(f->Called.begin() + 1, f->Called.end(), qint16(1))); }
    void verifyButtonsMirrorFlags()
    {
        for (int n = 1; n <= 75; ++n)
            QCOMPARE(f->cButt[n]->BackColor(), f->Called[n] ? Colors::ButtonShadow : Colors::ButtonFace);
    }
    void verifyFocusBackInEmptyEntry()
    {
        QCOMPARE(QApplication::focusWidget(), f->Text1);
        QCOMPARE(f->Text1->text(), QString());
    }

private slots:
    void init()
    {
        m_kalvex = new KalvexFixture;
        f = m_kalvex->start();
    }
    void cleanup()
    {
        QCOMPARE(MessageBox::pendingAnswers(), 0);
        delete m_kalvex;
        m_kalvex = nullptr;
        RandomDraw::setFixedSeed(std::nullopt);
    }

    void boardAsDrawnAtStartUp()
    {
        QCOMPARE(f->RTB2->Text(), BoardText::numbers());
        QCOMPARE(f->RTB1->Text(), BoardText::bigLetters());
        QCOMPARE(f->RTB5->Text(), BoardText::smallLetters());
        QVERIFY(redNumbers().isEmpty());
        QCOMPARE(f->RTB2->font().family(), QStringLiteral("Courier New"));
        QVERIFY(f->RTB2->font().bold());
        QCOMPARE(f->RTB2->font().pointSizeF(), 33.0);
        QCOMPARE(f->RTB1->font().pointSizeF(), 33.0);
        QCOMPARE(f->RTB5->font().pointSizeF(), 17.0);
        for (RichTextView *letters : {f->RTB1, f->RTB5}) {
            for (QTextBlock b = letters->document()->begin(); b.isValid(); b = b.next()) {
                QCOMPARE(b.blockFormat().alignment(), Qt::AlignHCenter);
                if (!b.text().isEmpty())
                    QCOMPARE(b.begin().fragment().charFormat().foreground().color(), QColor(Qt::blue));
            }
        }
        verifyButtonsMirrorFlags();
    }

    void buttonsStandInTheirGrid()
    {
        for (int n = 1; n <= 75; ++n) {
            QCOMPARE(f->cButt[n]->text(), QString::number(n));
            const int column = (n - 1) % 15;
            const int row = (n - 1) / 15;
            QCOMPARE(f->cButt[n]->geometry(),
                     QRect(qRound((420 + column * 405) / 15.0), qRound((420 + row * 405) / 15.0), 24, 24));
        }
        QCOMPARE(f->cButt[16]->pos(), QPoint(28, 55));
    }

    void clickingAButtonCallsItEverywhereAtOnce()
    {
        QTest::mouseClick(f->cButt[7], Qt::LeftButton);
        QCOMPARE(f->lblCallCnt->text(), QStringLiteral("Balls Called: 1"));
        QCOMPARE(f->Called[7], qint16(1));
        QCOMPARE(f->cButt[7]->BackColor(), Colors::ButtonShadow);
        QCOMPARE(redNumbers(), QList<int> {7});
        QCOMPARE(f->RTB3->Text(), QStringLiteral("B7"));
        QCOMPARE(f->RTB3->document()->begin().blockFormat().alignment(), Qt::AlignHCenter);
        QTextCursor c(f->RTB3->document());
        c.setPosition(1);
        QCOMPARE(c.charFormat().foreground().color(), QColor(Qt::red));
        QCOMPARE(f->RTB4->Text(), QStringLiteral("    "));
        verifyFocusBackInEmptyEntry();

        for (int n : {3, 14, 29, 75})
            QTest::mouseClick(f->cButt[n], Qt::LeftButton);
        QCOMPARE(f->RTB3->Text(), QStringLiteral("O75"));
        QCOMPARE(f->RTB4->Text(), QStringLiteral("I29 B14 B3  B7  "));
        QCOMPARE(f->BallCount, qint16(5));
        QCOMPARE(redNumbers(), (QList<int> {3, 7, 14, 29, 75}));
        verifyButtonsMirrorFlags();
    }

    void unCallingAsksAndTakesBackOnlyTheMark()
    {
        QTest::mouseClick(f->cButt[5], Qt::LeftButton);
        QTest::mouseClick(f->cButt[20], Qt::LeftButton);

        MessageBox::setNextAnswer(QMessageBox::No);
        QTest::mouseClick(f->cButt[20], Qt::LeftButton);
        const MessageBox::Shown asked = MessageBox::shown().last();
        QCOMPARE(asked.text, QStringLiteral("Clearing button,\r\nAre you sure?"));
        QCOMPARE(asked.title, QStringLiteral("Clear Board"));
        QCOMPARE(asked.buttons, QMessageBox::Yes | QMessageBox::No);
        QCOMPARE(asked.icon, QMessageBox::NoIcon);
        QCOMPARE(f->Called[20], qint16(1));
        QCOMPARE(redNumbers(), (QList<int> {5, 20}));

        MessageBox::setNextAnswer(QMessageBox::Yes);
        QTest::mouseClick(f->cButt[20], Qt::LeftButton);
        QCOMPARE(f->Called[20], qint16(0));
        QCOMPARE(f->cButt[20]->BackColor(), Colors::ButtonFace);
        QCOMPARE(redNumbers(), QList<int> {5});
        QCOMPARE(f->BallCount, qint16(2));
        QCOMPARE(f->lblCallCnt->text(), QStringLiteral("Balls Called: 2"));
        QCOMPARE(f->RTB3->Text(), QStringLiteral("I20"));
        QCOMPARE(f->LastCalls, (std::array<qint16, 6> {0, 20, 5, 0, 0, 0}));
        verifyFocusBackInEmptyEntry();

        QTest::mouseClick(f->cButt[20], Qt::LeftButton);
        QCOMPARE(f->BallCount, qint16(3));
        QCOMPARE(f->LastCalls, (std::array<qint16, 6> {0, 20, 20, 5, 0, 0}));
    }

    void typedEntries_data() { addTypedEntryRows(); }
    void typedEntries()
    {
        QFETCH(QString, typed);
        QFETCH(int, called);
        type(typed);
        QCOMPARE(marked(), called ? 1 : 0);
        if (called)
            QCOMPARE(f->Called[called], qint16(1));
        QCOMPARE(f->BallCount, qint16(called ? 1 : 0));
        verifyFocusBackInEmptyEntry();
    }

    void typingAMarkedNumberAsksToUnCall()
    {
        type(QStringLiteral("44"));
        MessageBox::setNextAnswer(QMessageBox::Yes);
        type(QStringLiteral("G44"));
        QCOMPARE(MessageBox::shown().last().title, QStringLiteral("Clear Board"));
        QCOMPARE(f->Called[44], qint16(0));
    }

    void entryBoxKeepsNoUndoHistory()
    {
        // The box is never seen: an undo in it could only bring back, out of
        // sight, a number already called.
        type(QStringLiteral("12"));
        QCOMPARE(f->Called[12], qint16(1));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z, Qt::ControlModifier);
        // Should the un-call question come, it is closed rather than waited for.
        QTimer::singleShot(1000, f, [] {
            if (QWidget *box = QApplication::activeModalWidget())
                box->close();
        });
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QVERIFY(MessageBox::shown().isEmpty());
        QCOMPARE(f->Called[12], qint16(1));

        // Keys that call nothing leave no history to grow, and the box still
        // takes what is typed.
        for (int i = 0; i < 500; ++i) {
            QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("x7"));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
            QVERIFY(!f->Text1->isUndoAvailable());
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        }
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("5"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("3"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(f->Text1->text(), QStringLiteral("35"));
        QVERIFY(!f->Text1->isUndoAvailable());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(f->Called[35], qint16(1));
        QCOMPARE(marked(), 2);
        verifyFocusBackInEmptyEntry();
    }

    void keyRDrawsAndIsNeverTyped()
    {
        RandomDraw::setFixedSeed(7);
        QTest::keyClicks(f->Text1, QStringLiteral("1"));
        QTest::keyClick(f->Text1, Qt::Key_R);
        QCOMPARE(marked(), 1);
        QTest::keyClick(f->Text1, Qt::Key_R, Qt::ShiftModifier);
        QCOMPARE(marked(), 2);
        QTest::mouseClick(f->cRandNum, Qt::LeftButton);
        QCOMPARE(marked(), 3);
        QCOMPARE(f->BallCount, qint16(3));
        verifyFocusBackInEmptyEntry();
        verifyButtonsMirrorFlags();
    }

    void keyPWithAutoDrawOffOnlyEmptiesTheBox()
    {
        QTest::keyClicks(f->Text1, QStringLiteral("4p"));
        QCOMPARE(f->Text1->text(), QString());
        QCOMPARE(marked(), 0);
    }

    void lastNumberLeftIsDrawnAndAFullBoardCallsNothing()
    {
        for (int n = 1; n <= 75; ++n) {
            if (n != 61)
                QTest::mouseClick(f->cButt[n], Qt::LeftButton);
        }
        QTest::keyClick(f->Text1, Qt::Key_R);
        QCOMPARE(f->Called[61], qint16(1));
        QCOMPARE(f->RTB3->Text(), QStringLiteral("O61"));
        QCOMPARE(f->BallCount, qint16(75));

        MessageBox::clearShown();
        MessageBox::setNextAnswer(QMessageBox::Ok);
        QTest::mouseClick(f->cRandNum, Qt::LeftButton);
        QCOMPARE(MessageBox::shown().size(), 1);
        QCOMPARE(MessageBox::shown().first().text, QStringLiteral("Full Board...."));
        QCOMPARE(MessageBox::shown().first().title, QStringLiteral("Kalvex"));
        QCOMPARE(MessageBox::shown().first().buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
        QCOMPARE(f->BallCount, qint16(75));
    }

    void fontSizeBox_data()
    {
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
        QTest::mouseClick(f->cButt[9], Qt::LeftButton);
        f->iFontSize->setFocus();
        f->iFontSize->lineEdit()->selectAll();
        QTest::keyClicks(f->iFontSize->lineEdit(), typed);
        QTest::keyClick(f->iFontSize->lineEdit(), Qt::Key_Return);
        QCOMPARE(f->iFontSize->currentText(), boxAfter);
        QCOMPARE(f->iFontSize->count(), 16);
        QCOMPARE(f->RTB2->font().pointSizeF(), points);
        QCOMPARE(f->RTB1->font().pointSizeF(), points);
        QCOMPARE(f->RTB5->font().pointSizeF(), 17.0);
        QCOMPARE(redNumbers(), QList<int> {9});
        verifyFocusBackInEmptyEntry();
    }

    void choosingAFontSizeFromTheListRedraws()
    {
        QTest::mouseClick(f->cButt[52], Qt::LeftButton);
        f->iFontSize->setFocus();
        f->iFontSize->showPopup();
        QListView *list = f->iFontSize->findChild<QListView *>();
        QVERIFY(list);
        QTRY_VERIFY(list->isVisible());
        const QModelIndex last = f->iFontSize->model()->index(15, 0);
        list->scrollTo(last);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(last).center());
        QCOMPARE(f->iFontSize->currentText(), QStringLiteral("52"));
        QCOMPARE(f->RTB2->font().pointSizeF(), 52.0);
        QCOMPARE(redNumbers(), QList<int> {52});
        verifyFocusBackInEmptyEntry();
    }

    void clearBoard()
    {
        for (int n : {1, 17, 33, 49, 65})
            QTest::mouseClick(f->cButt[n], Qt::LeftButton);

        MessageBox::setNextAnswer(QMessageBox::No);
        QTest::mouseClick(f->cmdClear, Qt::LeftButton);
        QCOMPARE(MessageBox::shown().last().text, QStringLiteral("Clearing board,\r\nAre you sure?"));
        QCOMPARE(MessageBox::shown().last().title, QStringLiteral("Clear Board"));
        QCOMPARE(marked(), 5);
        QCOMPARE(redNumbers().size(), 5);
        verifyFocusBackInEmptyEntry();

        MessageBox::setNextAnswer(QMessageBox::Yes);
        QTest::mouseClick(f->cmdClear, Qt::LeftButton);
        QCOMPARE(marked(), 0);
        QVERIFY(redNumbers().isEmpty());
        QCOMPARE(f->RTB2->Text(), BoardText::numbers());
        QCOMPARE(f->RTB1->Text(), BoardText::bigLetters());
        QCOMPARE(f->RTB3->Text(), QString());
        QCOMPARE(f->RTB4->Text(), QString());
        QCOMPARE(f->lblCallCnt->text(), QStringLiteral("Balls Called: 0"));
        QCOMPARE(f->BallCount, qint16(0));
        QCOMPARE(f->LastCalls, (std::array<qint16, 6> {}));
        QCOMPARE(f->DemoPattern, qint16(0));
        verifyButtonsMirrorFlags();
        verifyFocusBackInEmptyEntry();

        QTest::mouseClick(f->cButt[2], Qt::LeftButton);
        QCOMPARE(f->lblCallCnt->text(), QStringLiteral("Balls Called: 1"));
        QCOMPARE(f->RTB4->Text(), QStringLiteral("    "));
    }

    void clearBoardDrawsAnUnusableSizeAt33()
    {
        f->iFontSize->setEditText(QStringLiteral("big"));
        MessageBox::setNextAnswer(QMessageBox::Yes);
        QTest::mouseClick(f->cmdClear, Qt::LeftButton);
        QCOMPARE(f->RTB2->font().pointSizeF(), 33.0);
        QCOMPARE(f->iFontSize->currentText(), QStringLiteral("big"));
    }

    void shadowButtonsTogglesOnlyItsMark()
    {
        QVERIFY(f->mnuShaddow->isChecked());
        f->mnuShaddow->trigger();
        QVERIFY(!f->mnuShaddow->isChecked());
        f->mnuShaddow->trigger();
        QVERIFY(f->mnuShaddow->isChecked());
        QCOMPARE(marked(), 0);
        verifyButtonsMirrorFlags();
    }

    void countStopsAtItsLargestValue()
    {
        f->BallCount = 32766;
        QTest::mouseClick(f->cButt[1], Qt::LeftButton);
        QCOMPARE(f->BallCount, qint16(32767));
        QTest::mouseClick(f->cButt[2], Qt::LeftButton);
        QCOMPARE(f->BallCount, qint16(32767));
        QCOMPARE(f->lblCallCnt->text(), QStringLiteral("Balls Called: 32767"));
    }
};

QTEST_MAIN(TestBoard)
#include "tst_board.moc"
