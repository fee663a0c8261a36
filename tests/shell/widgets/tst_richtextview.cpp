// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/widgets/colors.h"
#include "shell/widgets/richTextView.h"
#include "shell/widgets/textPositions.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextLayout>

// The views count a line break as CR LF, the document behind them as one
// character; every range the board formats depends on the two agreeing.
class TestRichTextView : public QObject
{
    Q_OBJECT

private:
    // Takes a position counted in the document, not the view's CR LF count. A cursor without a
    // selection gives the format of the character before it, hence the + 1: asking for 3 in
    // "B\n\nI" sets the cursor at 4 and reads the I.
    static QColor colorAt(RichTextView &view, int documentPosition)
    {
        QTextCursor c(view.document());
        c.setPosition(documentPosition + 1);
        return c.charFormat().foreground().color();
    }

private slots:
    void mapsPositions_data()
    {
        QTest::addColumn<QString>("documentText");
        QTest::addColumn<int>("crLfPosition");
        QTest::addColumn<int>("documentPosition");
        const QString bi = QStringLiteral("B\n\nI");
        QTest::newRow("start") << bi << 0 << 0;
        QTest::newRow("before first break") << bi << 1 << 1;
        // Position 2 falls between the CR and the LF, which the document cannot express, so it
        // goes back to the start of that break.
        QTest::newRow("inside a CR LF") << bi << 2 << 1;
        QTest::newRow("second break") << bi << 3 << 2;
        QTest::newRow("the I") << bi << 5 << 3;
        QTest::newRow("end") << bi << 6 << 4;
        // Positions outside the text are held to its two ends, so a caller's range cannot lead to
        // an invalid cursor position.
        QTest::newRow("past the end") << bi << 99 << 4;
        QTest::newRow("negative") << bi << -4 << 0;
        QTest::newRow("no breaks") << QStringLiteral("abc") << 2 << 2;
    }
    void mapsPositions()
    {
        QFETCH(QString, documentText);
        QFETCH(int, crLfPosition);
        QFETCH(int, documentPosition);
        QCOMPARE(TextPositions::toDocument(documentText, crLfPosition), documentPosition);
    }

    void textReadsBackWithCrLf()
    {
        RichTextView view;
        view.setText(QStringLiteral("B\r\n\r\nI"));
        QCOMPARE(view.Text(), QStringLiteral("B\r\n\r\nI"));
        QCOMPARE(view.Text().size(), 6);
        // Two breaks give three blocks, the middle one empty. Were CR and LF each taken as a
        // break, there would be more.
        QCOMPARE(view.document()->blockCount(), 3);
    }

    void formatsTheRangeItIsGiven()
    {
        RichTextView view;
        view.setText(QStringLiteral("B\r\n\r\nI"));
        view.setSelStart(5);
        view.setSelLength(1);
        view.setSelColor(Colors::Red);
        QCOMPARE(view.SelStart(), 5);
        QCOMPARE(view.SelLength(), 1);
        // The view's position 5 is the document's 3; the B at 0 must stay black, which shows the
        // range did not spill backwards.
        QCOMPARE(colorAt(view, 3), QColor(Qt::red));
        QCOMPARE(colorAt(view, 0), QColor(Qt::black));
    }

    void lengthPastTheEndStopsAtTheEnd()
    {
        RichTextView view;
        view.setText(QStringLiteral("B\r\n\r\nI"));
        view.setSelStart(3);
        view.setSelLength(100);
        QCOMPARE(view.SelLength(), 3);
        view.setSelColor(Colors::Blue);
        QCOMPARE(colorAt(view, 3), QColor(Qt::blue));
    }

    void writingTextDropsEarlierFormatting()
    {
        RichTextView view;
        view.setText(QStringLiteral("abc"));
        view.setSelStart(0);
        view.setSelLength(3);
        view.setSelColor(Colors::Red);
        // The second write replaces a fully red text of the same length, so any colour or
        // selection left over would show.
        view.setText(QStringLiteral("xyz"));
        QCOMPARE(colorAt(view, 1), QColor(Qt::black));
        QCOMPARE(view.SelLength(), 0);
    }

    void baseFontAppliesToAllTextAndKeepsColours()
    {
        RichTextView view;
        view.setText(QStringLiteral("ab\r\ncd"));
        view.setSelStart(0);
        view.setSelLength(1);
        view.setSelColor(Colors::Red);
        // Gives the first letter a size of its own, which the base font set next must override
        // while leaving its red alone.
        view.setSelFontSize(50);
        view.setFontSize(20);
        view.setFontBold(true);
        QTextCursor c(view.document());
        // Each position reads the letter before it: a, b, c and d. Position 3, the start of the
        // second block, is passed over.
        for (int pos : {1, 2, 4, 5}) {
            c.setPosition(pos);
            QCOMPARE(c.charFormat().fontPointSize(), 20.0);
            QCOMPARE(c.charFormat().fontWeight(), int(QFont::Bold));
        }
        QCOMPARE(colorAt(view, 0), QColor(Qt::red));
        QCOMPARE(view.font().pointSizeF(), 20.0);
    }

    // An empty view holds its font back from its document; the text must
    // still come out in the view's font however it is written, and before or
    // after the font is set.
    void textTakesTheViewsFont_data()
    {
        QTest::addColumn<bool>("fontFirst");
        QTest::addColumn<bool>("throughDocument");
        QTest::newRow("font, then text") << true << false;
        QTest::newRow("text, then font") << false << false;
        QTest::newRow("font, then text through the document") << true << true;
        QTest::newRow("text through the document, then font") << false << true;
    }
    void textTakesTheViewsFont()
    {
        QFETCH(bool, fontFirst);
        QFETCH(bool, throughDocument);
        RichTextView view;
        view.resize(400, 300);
        QFont big(QStringLiteral("Liberation Mono"));
        big.setPointSizeF(60);
        big.setBold(true);
        if (fontFirst)
            view.setFont(big);
        // Puts the view in its empty state explicitly, after the font in the font-first cases and
        // before it in the others.
        view.setText(QString());
        // Inserting through a cursor goes round the view's setText, so the font has to reach the
        // text by another way.
        if (throughDocument)
            QTextCursor(view.document()).insertText(QStringLiteral("B7"));
        else
            view.setText(QStringLiteral("B7"));
        if (!fontFirst)
            view.setFont(big);
        // The line heights are read from the layout, so the view is shown first to have its text
        // laid out at its real width.
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        const QTextLayout *line = view.document()->begin().layout();
        QCOMPARE(line->lineCount(), 1);
        // Lines are a whole number of pixels high.
        QVERIFY2(qAbs(line->lineAt(0).height() - QFontMetricsF(big).height()) < 1,
                 qPrintable(QString::number(line->lineAt(0).height())));
    }

    void alignsTheParagraphsTouched()
    {
        RichTextView view;
        view.setText(QStringLiteral("a\r\nb\r\nc"));
        // Position 3 is the b, after the a and its CR LF. The selection lies wholly in the second
        // paragraph, so the first must keep its alignment.
        view.setSelStart(3);
        view.setSelLength(1);
        view.setSelAlignment(2);
        QCOMPARE(view.document()->findBlockByNumber(1).blockFormat().alignment(), Qt::AlignHCenter);
        QVERIFY(view.document()->findBlockByNumber(0).blockFormat().alignment() != Qt::AlignHCenter);
    }

    void systemColourReadsBackAsWritten()
    {
        RichTextView view;
        view.setBackColor(Colors::ButtonShadow);
        // The getter gives back the system colour value itself, while the palette holds the actual
        // colour it stands for.
        QCOMPARE(view.BackColor(), Colors::ButtonShadow);
        QCOMPARE(view.palette().color(QPalette::Base), QApplication::palette().color(QPalette::Dark));
    }

    void colourValuesAreBlueGreenRed()
    {
        QCOMPARE(Colors::toQColor(0x0000FF), QColor(255, 0, 0));
        QCOMPARE(Colors::toQColor(0xFF0000), QColor(0, 0, 255));
        // Red is in the low byte: 0x123456 splits into red 0x56, green 0x34 and blue 0x12. Three
        // different bytes catch a swap of any two.
        QCOMPARE(Colors::toQColor(0x123456), QColor(0x56, 0x34, 0x12));
        QVERIFY(Colors::toQColor(Colors::ButtonFace) != Colors::toQColor(Colors::ButtonShadow));
    }
};

QTEST_MAIN(TestRichTextView)
#include "tst_richtextview.moc"
