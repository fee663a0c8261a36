// SPDX-License-Identifier: GPL-3.0-or-later
#include "announce/frmBingo.h"
#include "desktopScreen.h"
#include "kalvexTest.h"
#include "mainWindowAccess.h"
#include "shell/errors/messageBox.h"
#include "shell/mainwindow/frmMain.h"
#include "shell/widgets/richTextView.h"
#include "shell/widgets/textFit.h"

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

// Every text of the main window drawn whole at every factor its layout can
// choose: the current number, the past numbers and the announced word,
// checked against the room their views give them as the views lay them out.
class TestTextFit : public KalvexTest
{
    Q_OBJECT

    // Why the view's text is not whole, or empty when it is: each paragraph
    // on no more lines than it may take, each line within the room's width,
    // the last line's baseline within its height.
    static QString cut(RichTextView *view, int mostLines)
    {
        QTextDocument *doc = view->document();
        doc->documentLayout()->documentSize();
        const QSizeF room = TextFit::room(view);
        const double margin = doc->documentMargin();
        double lastBaseline = 0;
        for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
            QTextLayout *layout = block.layout();
            if (layout->lineCount() > mostLines)
                return QStringLiteral("\"%1\" takes %2 lines").arg(block.text()).arg(layout->lineCount());
            const QPointF at = doc->documentLayout()->blockBoundingRect(block).topLeft();
            for (int i = 0; i < layout->lineCount(); ++i) {
                const QTextLine line = layout->lineAt(i);
                if (line.naturalTextWidth() > room.width() + 0.01)
                    return QStringLiteral("\"%1\" is %2 wide in %3")
                        .arg(block.text())
                        .arg(line.naturalTextWidth())
                        .arg(room.width());
                lastBaseline = at.y() + line.y() + line.ascent() - margin;
            }
        }
        if (lastBaseline > room.height() + 0.01)
            return QStringLiteral("the text is %1 high in %2").arg(lastBaseline).arg(room.height());
        return QString();
    }

    static void factors()
    {
        QTest::addColumn<double>("factor");
        // From the smallest factor the layout chooses to the design size.
        for (double k : {0.616, 0.62, 0.65, 0.7, 0.75, 0.8, 0.85, 0.9, 0.95, 1.0})
            QTest::addRow("%.3f", k) << k;
    }

private slots:
    void theCurrentNumberShowsWhole_data() { factors(); }
    void theCurrentNumberShowsWhole()
    {
        QFETCH(double, factor);
        MainWindowAccess::setLayoutFactor(f, factor);
        for (qint16 n = 1; n <= 75; ++n) {
            MainWindowAccess::editLastPress(f, n);
            const QString why = cut(ui(f)->RTB3, 1);
            QVERIFY2(why.isEmpty(), qPrintable(why));
        }
        // Never smaller than it needs to be: at the design size it is the
        // designed size.
        if (factor == 1.0)
            QCOMPARE(ui(f)->RTB3->font().pointSizeF(), 95.25);
    }

    void thePastNumbersShowWhole_data() { factors(); }
    void thePastNumbersShowWhole()
    {
        QFETCH(double, factor);
        MainWindowAccess::setLayoutFactor(f, factor);
        // The widest four, and the narrower ones that pad to the same width.
        for (qint16 n : {71, 72, 73, 74, 75, 1, 2, 3, 4, 5}) {
            MainWindowAccess::editLastPress(f, n);
            const QString why = cut(ui(f)->RTB4, 2);
            QVERIFY2(why.isEmpty(), qPrintable(why));
        }
    }

    void bingoShowsWholeInEveryPhase_data() { factors(); }
    void bingoShowsWholeInEveryPhase()
    {
        QFETCH(double, factor);
        MainWindowAccess::setLayoutFactor(f, factor);
        QTest::mouseClick(ui(f)->cBingo, Qt::LeftButton);
        frmBingo *b = f->bingoWindow();
        QVERIFY(b && b->isVisible());
        QString why = cut(ui(b)->RTB1, 1);
        QVERIFY2(why.isEmpty(), qPrintable(QStringLiteral("opening: ") + why));
        // A full cycle and the white tick before it.
        for (int tick = 0; tick < 14; ++tick) {
            b->Timer1_Timer();
            why = cut(ui(b)->RTB1, 1);
            QVERIFY2(why.isEmpty(), qPrintable(QStringLiteral("tick %1: %2").arg(tick).arg(why)));
        }
        b->close();
    }

    // The question's title, "Clear Board", is drawn whole in a frame that
    // puts it beside three buttons in a bold and larger font, as Wayland's
    // does, however short the question.
    void theQuestionIsWideEnoughForItsTitle()
    {
        QMessageBox box(QMessageBox::Question, QStringLiteral("Clear Board"), QStringLiteral("Clear 71?"),
                        QMessageBox::Yes | QMessageBox::No);
        MessageBox::widenForTitle(box);
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        QFont title = box.font();
        title.setBold(true);
        title.setPointSizeF(title.pointSizeF() * 1.25);
        const int buttons = 3 * 32;
        QVERIFY2(box.width() >= QFontMetrics(title).horizontalAdvance(box.windowTitle()) + buttons,
                 qPrintable(QString::number(box.width())));
        box.close();
    }
};

KALVEX_DESKTOP_TEST_MAIN(TestTextFit)

#include "tst_textfit.moc"
