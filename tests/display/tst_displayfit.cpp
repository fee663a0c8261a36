// SPDX-License-Identifier: GPL-3.0-or-later
#include "display/displayFit.h"
#include "display/displayReopening.h"
#include "display/displayScreen.h"
#include "display/displayText.h"
#include "patterns/patternCatalogue.h"

#include <QTest>

#include <algorithm>
#include <cstring>
#include <vector>

Q_DECLARE_METATYPE(QList<QRect>)

namespace {

// Liberation Mono Bold at 96 dpi, the board's font on the hall's machines:
// 0.6 em wide, lines 1.1328 em apart.
const DisplayFit::FontMeasures liberationMono {0.8, 1.5104};

} // namespace

// The players' display's layout for the screens of a hall, and the choice
// of the screen it goes on.
class TestDisplayFit : public QObject
{
    Q_OBJECT

private slots:
    void boardFillsTheScreenUnwrapped_data()
    {
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<double>("points");
        QTest::addColumn<bool>("columns");
        // The board's size in points and its form: rows across every wide
        // screen, columns of fifteen on a tall one.
        QTest::newRow("1024x768 4:3") << QSize(1024, 768) << 32.5 << false;
        QTest::newRow("1280x720 16:9") << QSize(1280, 720) << 41.0 << false;
        QTest::newRow("1280x800 16:10") << QSize(1280, 800) << 40.5 << false;
        QTest::newRow("1920x1080 16:9") << QSize(1920, 1080) << 61.0 << false;
        QTest::newRow("3840x2160 4K") << QSize(3840, 2160) << 123.0 << false;
        QTest::newRow("1080x1920 portrait") << QSize(1080, 1920) << 56.0 << true;
        QTest::newRow("768x1024 portrait 4:3") << QSize(768, 1024) << 29.5 << true;
        QTest::newRow("1200x1200 square") << QSize(1200, 1200) << 37.5 << false;
        QTest::newRow("3840x1080 32:9") << QSize(3840, 1080) << 78.5 << false;
    }

    void boardFillsTheScreenUnwrapped()
    {
        QFETCH(QSize, screen);
        QFETCH(double, points);
        QFETCH(bool, columns);
        const DisplayFit::Layout l = DisplayFit::fit(screen, liberationMono);
        QCOMPARE(l.boardPoints, points);
        QCOMPARE(l.columns, columns);

        // Every number has a cell of two characters on the screen, apart
        // from the others: no number wraps. Each letter heads its fifteen.
        const QRectF whole(QPointF(0, 0), QSizeF(screen));
        const double advance = points * liberationMono.advancePerPoint;
        const double line = points * liberationMono.lineSpacingPerPoint;
        const QRectF board = l.letters.united(l.numbers);
        QVERIFY(whole.contains(board));
        QCOMPARE(l.cellWidth, 2 * advance);
        QCOMPARE(l.cellHeight, line);
        std::vector<QRectF> cells;
        for (int n = 1; n <= 75; ++n) {
            const QRectF cell = DisplayFit::numberBox(l, n);
            QVERIFY2(l.numbers.adjusted(-0.01, -0.01, 0.01, 0.01).contains(cell), qPrintable(QString::number(n)));
            const QRectF inside = cell.adjusted(0.01, 0.01, -0.01, -0.01);
            for (const QRectF &other : cells)
                QVERIFY2(!other.intersects(inside), qPrintable(QString::number(n)));
            cells.push_back(cell);
        }
        for (int i = 0; i < 5; ++i) {
            const QRectF letter = DisplayFit::letterBox(l, i);
            QVERIFY(l.letters.adjusted(-0.01, -0.01, 0.01, 0.01).contains(letter));
            const QRectF first = DisplayFit::numberBox(l, 15 * i + 1);
            const QRectF last = DisplayFit::numberBox(l, 15 * i + 15);
            if (columns) {
                // Over its column, the column straight down.
                QCOMPARE(letter.left(), first.left());
                QCOMPARE(last.left(), first.left());
                QVERIFY(letter.bottom() <= first.top());
            } else {
                // Level with its row, the row straight across.
                QCOMPARE(letter.top(), first.top());
                QCOMPARE(last.top(), first.top());
                QVERIFY(letter.right() < first.left());
            }
        }
        // The numbers read apart: at least two fifths of a character between
        // two cells of a row, a full line spacing from one line to the next.
        QVERIFY(DisplayFit::numberBox(l, 2).left() - DisplayFit::numberBox(l, 1).right() >= 0.4 * advance - 1e-9
                || columns);
        QVERIFY(DisplayFit::numberBox(l, 16).left() - DisplayFit::numberBox(l, 1).right() >= advance - 1e-9
                || !columns);
        QVERIFY(l.rowPitch >= line - 1e-9);

        // The largest numbers: at half a point more neither form fits (the
        // width or its share of the height).
        const double margin = qRound(0.02 * qMin(screen.width(), screen.height()));
        const double bigger = points + 0.5;
        const double space = (screen.width() - 2 * margin) * 0.98;
        const bool rowsFull = 37.38 * bigger * liberationMono.advancePerPoint > space
            || 6 * bigger * liberationMono.lineSpacingPerPoint > screen.height() * 0.68 - margin;
        const bool columnsFull = 14 * bigger * liberationMono.advancePerPoint > space
            || 16 * bigger * liberationMono.lineSpacingPerPoint > screen.height() * 0.72 - margin;
        QVERIFY(rowsFull && columnsFull);
        // The board holds at least half the screen.
        QVERIFY(board.width() * board.height() >= 0.5 * screen.width() * screen.height());

        // The panels, the pattern's name and the card stand above the board,
        // apart, each text on one line at its longest, the current number
        // larger than the board and the count no larger.
        const std::vector<std::pair<const DisplayFit::Text *, int>> texts {
            {&l.current, DisplayFit::currentCharacters},
            {&l.past, DisplayFit::pastCharacters},
            {&l.count, DisplayFit::countCharacters},
            {&l.patternName, DisplayFit::patternNameCharacters}};
        std::vector<QRectF> boxes {l.card};
        for (const auto &[text, characters] : texts) {
            QVERIFY(text->points >= 0.5);
            QVERIFY(characters * text->points * liberationMono.advancePerPoint <= text->box.width());
            QVERIFY(text->points * liberationMono.lineSpacingPerPoint <= text->box.height());
            boxes.push_back(text->box);
        }
        for (size_t i = 0; i < boxes.size(); ++i) {
            QVERIFY(whole.contains(boxes[i]));
            QVERIFY(boxes[i].bottom() <= board.top());
            for (size_t j = i + 1; j < boxes.size(); ++j)
                QVERIFY2(!boxes[i].intersects(boxes[j]), qPrintable(QStringLiteral("boxes %1 and %2").arg(i).arg(j)));
        }
        QVERIFY(l.current.points > l.boardPoints);
        QVERIFY(l.count.points <= l.boardPoints);
        QCOMPARE(l.card.width(), l.card.height());
        QVERIFY(l.card.width() >= 0.15 * qMin(screen.width(), screen.height()));
        // The name straight above the card.
        QVERIFY(l.patternName.box.bottom() <= l.card.top());
        QVERIFY(l.patternName.box.left() <= l.card.center().x() && l.patternName.box.right() >= l.card.center().x());

        // "BINGO" at 300 points, scaled, fits the screen.
        QVERIFY(l.wordScale > 0 && l.wordScale <= 1);
        QVERIFY(5 * 300 * l.wordScale * liberationMono.advancePerPoint <= screen.width());
    }

    // On a tall screen the current number and the count grow into the
    // height the strip above the board has there: the current number's
    // line takes at least half of it, the count at least two thirds of the
    // board's size; the past numbers are no smaller than side by side.
    void panelsGrowOnTallScreens_data()
    {
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<double>("leastPast");
        QTest::newRow("1080x1920") << QSize(1080, 1920) << 34.0;
        QTest::newRow("768x1024") << QSize(768, 1024) << 24.5;
    }
    void panelsGrowOnTallScreens()
    {
        QFETCH(QSize, screen);
        QFETCH(double, leastPast);
        const DisplayFit::Layout l = DisplayFit::fit(screen, liberationMono);
        const double strip = l.letters.united(l.numbers).top();
        QVERIFY2(l.current.points * liberationMono.lineSpacingPerPoint >= 0.5 * strip,
                 qPrintable(QStringLiteral("%1 points above a board %2 down").arg(l.current.points).arg(strip)));
        QVERIFY2(l.count.points >= 2.0 / 3 * l.boardPoints, qPrintable(QString::number(l.count.points)));
        QVERIFY(l.past.points >= leastPast);
    }

    // The name's box holds the longest name of the catalogue.
    void patternNamesFit()
    {
        size_t longest = 0;
        for (const PatternCatalogue::Pattern &p : PatternCatalogue::patterns())
            longest = std::max(longest, std::strlen(p.caption));
        QCOMPARE(int(longest), DisplayFit::patternNameCharacters);
    }

    void describedForScreenReaders_data()
    {
        QTest::addColumn<QList<int>>("calls");
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<bool>("bingo");
        QTest::addColumn<QString>("text");
        QTest::newRow("nothing called") << QList<int> {} << "" << false << "No number called. Balls Called: 0.";
        QTest::newRow("three calls and a pattern")
            << QList<int> {5, 20, 62} << "Four Corner" << false
            << "Current number O62. Balls Called: 3. Called: B5, I20, O62. Pattern: Four Corner.";
        QTest::newRow("the announcement shown")
            << QList<int> {46} << "" << true << "BINGO. Current number G46. Balls Called: 1. Called: G46.";
    }

    void describedForScreenReaders()
    {
        QFETCH(QList<int>, calls);
        QFETCH(QString, pattern);
        QFETCH(bool, bingo);
        QFETCH(QString, text);
        PlayersDisplay::State state;
        for (int n : calls) {
            state.callOrder.push_back(qint16(n));
            for (size_t k = 5; k > 1; --k)
                state.lastCalls[k] = state.lastCalls[k - 1];
            state.lastCalls[1] = qint16(n);
        }
        state.ballCount = qint16(calls.size());
        state.patternName = pattern;
        QCOMPARE(DisplayText::describe(state, bingo), text);
    }

    void screenChosen_data()
    {
        QTest::addColumn<QList<QRect>>("screens");
        QTest::addColumn<int>("mainScreen");
        QTest::addColumn<int>("chosen");
        const QRect laptop(0, 0, 1366, 768);
        const QRect projector(1366, 0, 1024, 768);
        const QRect television(2390, 0, 1920, 1080);
        QTest::newRow("none") << QList<QRect> {} << -1 << -1;
        QTest::newRow("one screen: the caller's own") << QList<QRect> {laptop} << 0 << 0;
        QTest::newRow("main window on the first") << QList<QRect> {laptop, projector} << 0 << 1;
        QTest::newRow("main window on the second") << QList<QRect> {laptop, projector} << 1 << 0;
        QTest::newRow("the largest of the others") << QList<QRect> {laptop, projector, television} << 0 << 2;
        QTest::newRow("the main window's screen is never taken")
            << QList<QRect> {projector, television, laptop} << 1 << 2;
        QTest::newRow("equal sizes: the first of them")
            << QList<QRect> {laptop, projector, projector.translated(1024, 0)} << 0 << 1;
        QTest::newRow("main window on no known screen") << QList<QRect> {projector, television} << -1 << 1;
    }

    void screenChosen()
    {
        QFETCH(QList<QRect>, screens);
        QFETCH(int, mainScreen);
        QFETCH(int, chosen);
        QCOMPARE(DisplayScreen::choose(screens, mainScreen), chosen);
    }

    // Steps: "lost NAME" (the display's screen went while it showed),
    // "caller" (the caller opened or closed it), "came NAME" or "came NAME
    // main" (a screen came, the main window's own); "came" steps are
    // answered in `opens`, 1 where the display opens on that screen.
    void comesBackWithAScreen_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QString>("opens");
        QTest::newRow("never lost: nothing opens") << QStringList {"came HDMI-1"} << "0";
        QTest::newRow("its screen back") << QStringList {"lost HDMI-1", "came HDMI-1"} << "1";
        QTest::newRow("another second screen") << QStringList {"lost HDMI-1", "came DP-1"} << "1";
        QTest::newRow("not on the caller's desk")
            << QStringList {"lost HDMI-1", "came eDP-1 main", "came HDMI-1"} << "01";
        QTest::newRow("its own screen, even the main window's") << QStringList {"lost eDP-1", "came eDP-1 main"} << "1";
        QTest::newRow("once: a second screen after it is back")
            << QStringList {"lost HDMI-1", "came HDMI-1", "came DP-1"} << "10";
        QTest::newRow("closed by the caller after it went: stays closed")
            << QStringList {"lost HDMI-1", "caller", "came HDMI-1"} << "0";
        QTest::newRow("a resync over and over")
            << QStringList {"lost HDMI-1", "came HDMI-1", "lost HDMI-1", "came HDMI-1"} << "11";
    }

    void comesBackWithAScreen()
    {
        QFETCH(QStringList, steps);
        QFETCH(QString, opens);
        DisplayReopening rule;
        QString answers;
        for (const QString &step : steps) {
            const QStringList words = step.split(QLatin1Char(' '));
            if (words[0] == QLatin1String("lost"))
                rule.screenLost(words[1]);
            else if (words[0] == QLatin1String("caller"))
                rule.callerChose();
            else
                answers += rule.screenCame(words[1], words.size() > 2) ? QLatin1Char('1') : QLatin1Char('0');
        }
        QCOMPARE(answers, opens);
        QVERIFY(!rule.waiting() || !opens.endsWith(QLatin1Char('1')));
    }
};

QTEST_APPLESS_MAIN(TestDisplayFit)
#include "tst_displayfit.moc"
