// SPDX-License-Identifier: GPL-3.0-or-later
#include "announce/frmBingo.h"
#include "desktopScreen.h"
#include "inkReading.h"
#include "kalvexTest.h"
#include "mainWindowAccess.h"
#include "shell/mainwindow/frmMain.h"
#include "shell/mainwindow/layoutFit.h"
#include "shell/widgets/colorButtonPad.h"
#include "shell/widgets/richTextView.h"
#include "shell/widgets/textFit.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QTest>

// The main window on a screen smaller than its design size (the screen is
// given by KALVEX_TEST_SCREEN, WIDTHxHEIGHT): laid out smaller by one factor,
// all of it on the screen and working.
class TestSmallScreen : public KalvexTest
{
    Q_OBJECT

    double factor() const { return MainWindowAccess::layoutFactor(f); }
    int px(int twips) const { return qRound(twips * factor() / 15); }

private slots:
    void theWholeWindowLiesOnTheScreen()
    {
        const QRect available = f->screen()->availableGeometry();
        QTRY_VERIFY2(available.contains(f->frameGeometry()),
                     qPrintable(QStringLiteral("frame %1,%2 %3x%4")
                                    .arg(f->frameGeometry().x())
                                    .arg(f->frameGeometry().y())
                                    .arg(f->frameGeometry().width())
                                    .arg(f->frameGeometry().height())));
        QVERIFY(factor() < 1);
        // It fills the screen's width or its height.
        const QSize frame = f->frameGeometry().size();
        QVERIFY(frame.width() >= available.width() - 1 || frame.height() >= available.height() - 1);
        // Every control of the desk, the copies of the number buttons and of
        // the card's cells among them, inside the client area.
        const QRect client = f->centralWidget()->rect();
        for (QWidget *w : f->centralWidget()->findChildren<QWidget *>()) {
            if (!w->isVisible() || w->objectName().isEmpty() || w->objectName() == QLatin1String("Text1"))
                continue;
            const QRect place(w->mapTo(f->centralWidget(), QPoint(0, 0)), w->size());
            QVERIFY2(client.contains(place), qPrintable(w->objectName()));
            if (QWidget *frame = w->parentWidget(); frame != f->centralWidget())
                QVERIFY2(frame->rect().contains(w->geometry()), qPrintable(w->objectName()));
        }
    }

    void everyPlaceAndFontShrinksByOneFactor()
    {
        const double k = factor();
        QCOMPARE(f->findChild<QWidget *>(QStringLiteral("cBingo"))->geometry(),
                 QRect(px(17535), px(2520), px(17535 + 1485) - px(17535), px(2520 + 330) - px(2520)));
        QCOMPARE(f->findChild<QWidget *>(QStringLiteral("Frame1"))->geometry(),
                 QRect(px(16800), px(105), px(16800 + 2205) - px(16800), px(105 + 2370) - px(105)));
        // The number buttons' copies: button 75 at the end of the fifth row.
        const QRect last = ui(f)->cButtCopies->cellRect(73).translated(ui(f)->cButtCopies->pos());
        QCOMPARE(last.topLeft(), QPoint(px(420 + 14 * 405), px(420 + 4 * 405)));
        // The dialog text shrinks no further than its readable size.
        const double dialog
            = std::max(8 * k, std::min(8.0, TextFit::pointsForCapHeight(f->font(), LayoutFit::smallestCapPixels, f)));
        QVERIFY(qAbs(f->font().pointSizeF() - dialog) < 0.01);
        QVERIFY(qAbs(ui(f)->cBingo->font().pointSizeF() - dialog) < 0.01);
        // The current number at most that much smaller: less where its
        // widest value would not show whole.
        QVERIFY(ui(f)->RTB3->font().pointSizeF() <= 95.25 * k + 0.01);
        QVERIFY(ui(f)->RTB3->font().pointSizeF() > 95.25 * k * 0.8);
        QVERIFY(qAbs(ui(f)->RTB2->font().pointSizeF() - 33 * k) < 0.01);
        // The font-size box still says what the caller chose, with room to
        // show it beside an arrow that shrinks with the font.
        QCOMPARE(ui(f)->iFontSize->currentText(), QStringLiteral("33"));
        QLineEdit *entry = ui(f)->iFontSize->lineEdit();
        QVERIFY2(entry->contentsRect().width() >= entry->fontMetrics().horizontalAdvance(QStringLiteral("33")),
                 qPrintable(QString::number(entry->contentsRect().width())));
    }

    void allFiveRowsOfTheBoardShow()
    {
        QWidget *view = ui(f)->RTB2->viewport();
        const QImage board = f->grab().toImage().copy(QRect(view->mapTo(f, QPoint(0, 0)), view->size()));
        const auto inked = [](QRgb p) { return qGray(p) < 128; };
        const auto bands = InkReading::bands(board, inked);
        QCOMPARE(bands.size(), 5);
        QVERIFY2(bands.last().second < board.height() - 1,
                 qPrintable(QStringLiteral("the O row ends at %1 of %2").arg(bands.last().second).arg(board.height())));
    }

    void bingoAndPauseWorkWhereTheyStand()
    {
        const auto clickAt = [this](QPoint p) {
            QWidget *at = f->centralWidget()->childAt(p);
            QVERIFY(at);
            QTest::mouseClick(at, Qt::LeftButton, {}, at->mapFrom(f->centralWidget(), p));
        };
        // Where the text's room moved them, nothing lies over them.
        const auto middle = [](QWidget *w) { return w->geometry().center(); };
        clickAt(QPoint(ui(f)->chkAutoCall->x() + 5, middle(ui(f)->chkAutoCall).y()));
        QVERIFY(ui(f)->chkAutoCall->isChecked());
        clickAt(middle(ui(f)->cPause));
        QCOMPARE(ui(f)->cPause->text(), QStringLiteral("Play"));
        clickAt(middle(ui(f)->cBingo));
        QVERIFY(bingoWindow(f) && bingoWindow(f)->isVisible());
        bingoWindow(f)->close();
    }

    void theResizeRuleKeepsTheScaledDesign()
    {
        // The smallest outer size, 14025 x 9000 twips, less 135 x 785 for the
        // frame and the menu bar, at the factor.
        const double k = factor();
        const QSize least(int(std::ceil((14025 - 135) * k / 15)), int(std::ceil((9000 - 785) * k / 15)));
        f->resize(100, 100);
        QTRY_COMPARE(f->centralWidget()->size(), least);
        // The board: 1050 twips narrower and 3800 lower than the outer size.
        QVERIFY(qAbs(ui(f)->RTB2->width() - px(14025 - 1050)) <= 1);
        QVERIFY(qAbs(ui(f)->RTB2->height() - px(9000 - 3800)) <= 1);
        f->showMaximized();
        QTRY_VERIFY(f->isMaximized());
        QTRY_COMPARE(f->frameGeometry().size(), f->screen()->availableGeometry().size());
        const QSize client = f->centralWidget()->size();
        QTRY_VERIFY(qAbs(ui(f)->RTB2->width() - (client.width() - px(1050 - 135))) <= 1);
        QVERIFY(qAbs(ui(f)->RTB2->height() - (client.height() - px(3800 - 785))) <= 1);
    }
};

int main(int argc, char *argv[])
{
    const QByteArray screen = qEnvironmentVariable("KALVEX_TEST_SCREEN", QStringLiteral("1024x768")).toLatin1();
    const QList<QByteArray> size = screen.split('x');
    useScreens(R"({"name": "small", "x": 0, "y": 0, "width": )" + size.value(0) + R"(, "height": )" + size.value(1)
               + R"(, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1})");
    QApplication app(argc, argv);
    TestSmallScreen test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_smallscreen.moc"
