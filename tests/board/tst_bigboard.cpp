// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktopScreen.h"
#include "inkReading.h"
#include "kalvexFixture.h"
#include "kalvexTest.h"
#include "shell/mainwindow/frmMain.h"
#include "shell/widgets/richTextView.h"

#include <QAbstractTextDocumentLayout>
#include <QComboBox>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>

namespace {

QImage viewImage(frmMain *f, RichTextView *view)
{
    QWidget *port = view->viewport();
    return f->grab().toImage().copy(QRect(port->mapTo(f, QPoint(0, 0)), port->size()));
}

bool blue(QRgb p)
{
    return qBlue(p) > 150 && qRed(p) < 80 && qGreen(p) < 80;
}

// The first and last column with ink in a picture; -1, -1 when none.
QPair<int, int> inkedColumns(const QImage &image, const InkReading::Ink &ink)
{
    QPair<int, int> found(-1, -1);
    for (int x = 0; x < image.width(); ++x)
        for (int y = 0; y < image.height(); ++y)
            if (ink(image.pixel(x, y))) {
                if (found.first < 0)
                    found.first = x;
                found.second = x;
                break;
            }
    return found;
}

} // namespace

// The players' board at large sizes: the letters column wide enough for its
// letters, and every row reachable by a scroll bar with the letters level.
class TestBigBoard : public KalvexTest
{
    Q_OBJECT

    void drawAt(const char *size)
    {
        ui(f)->iFontSize->setCurrentText(QString::fromLatin1(size));
        iFontSize_Click(f);
        QTest::qWait(50);
    }

private slots:
    void theLettersColumnHoldsItsLetters_data()
    {
        QTest::addColumn<QString>("size");
        QTest::addColumn<int>("lettersWidth");
        // 615 twips designed; wider where the letters need it.
        QTest::newRow("33") << "33" << 41;
        QTest::newRow("52") << "52" << 0;
        QTest::newRow("100") << "100" << 0;
    }
    void theLettersColumnHoldsItsLetters()
    {
        QFETCH(QString, size);
        QFETCH(int, lettersWidth);
        drawAt(qPrintable(size));
        if (lettersWidth)
            QCOMPARE(ui(f)->RTB1->width(), lettersWidth);
        // Every letter whole: its ink clear of both edges of the view.
        const QImage letters = viewImage(f, ui(f)->RTB1);
        const auto columns = inkedColumns(letters, blue);
        QVERIFY(columns.first > 0);
        QVERIFY2(columns.second < letters.width() - 1,
                 qPrintable(QStringLiteral("ink to %1 of %2").arg(columns.second).arg(letters.width())));
        // The board starts where the column ends, and keeps its right edge
        // 195 twips inside the client area.
        QCOMPARE(ui(f)->RTB2->x(), ui(f)->RTB1->geometry().right());
        QCOMPARE(f->centralWidget()->width() - ui(f)->RTB2->geometry().right() - 1, 13);
    }

    void everyRowIsReachedByTheScrollBar_data()
    {
        QTest::addColumn<QString>("size");
        QTest::addColumn<bool>("scrolls");
        QTest::newRow("33") << "33" << false;
        QTest::newRow("52") << "52" << true;
        QTest::newRow("100") << "100" << true;
    }
    void everyRowIsReachedByTheScrollBar()
    {
        QFETCH(QString, size);
        QFETCH(bool, scrolls);
        drawAt(qPrintable(size));
        QScrollBar *rowBar = ui(f)->RTB2->verticalScrollBar();
        QCOMPARE(rowBar->isVisible(), scrolls);
        if (!scrolls)
            return;
        rowBar->setValue(rowBar->maximum());
        QTest::qWait(50);
        QCOMPARE(ui(f)->RTB1->verticalScrollBar()->value(), rowBar->value());
        // The O row shows whole at the bottom, with its letter level with it.
        const QImage rows = viewImage(f, ui(f)->RTB2);
        const auto bands = InkReading::bands(rows, [](QRgb p) { return qGray(p) < 128; });
        QVERIFY(!bands.isEmpty());
        QVERIFY(bands.last().second < rows.height() - 1);
        QTextDocument *letters = ui(f)->RTB1->document();
        QTextDocument *board = ui(f)->RTB2->document();
        const QTextBlock o = letters->findBlockByNumber(8);
        const QTextBlock last = board->findBlockByNumber(8);
        const double letterTop = letters->documentLayout()->blockBoundingRect(o).top() + o.layout()->lineAt(0).y()
            - ui(f)->RTB1->verticalScrollBar()->value();
        const double rowTop
            = board->documentLayout()->blockBoundingRect(last).top() + last.layout()->lineAt(0).y() - rowBar->value();
        QVERIFY2(qAbs(letterTop - rowTop) < 1,
                 qPrintable(QStringLiteral("O at %1, its row at %2").arg(letterTop).arg(rowTop)));
        QVERIFY(rowTop < rows.height());
        // A call leaves the board where it was scrolled to.
        const int scrolled = rowBar->value();
        m_kalvex->call(70);
        QCOMPARE(rowBar->value(), scrolled);
        QCOMPARE(ui(f)->RTB1->verticalScrollBar()->value(), scrolled);
        // A wheel turn over the letters scrolls the rows with them.
        QWheelEvent wheel(QPointF(10, 10), ui(f)->RTB1->viewport()->mapToGlobal(QPointF(10, 10)), QPoint(),
                          QPoint(0, 120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(ui(f)->RTB1->viewport(), &wheel);
        QVERIFY(rowBar->value() < rowBar->maximum());
        QCOMPARE(ui(f)->RTB1->verticalScrollBar()->value(), rowBar->value());
    }
};

KALVEX_DESKTOP_TEST_MAIN(TestBigBoard)
#include "tst_bigboard.moc"
