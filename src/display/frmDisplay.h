// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "displayFit.h"
#include "displayPreparation.h"
#include "displayState.h"
#include "glyphCache.h"

#include <QColor>
#include <QPointer>
#include <QWidget>

#include <QScreen>

#include <array>
#include <optional>

class MainWindowAccess;

// What the players' display shows, as last painted: the state it was
// handed, its layout for its size, and the announced word over it.
struct frmDisplayControls
{
    PlayersDisplay::State m_state;
    DisplayFit::Layout m_layout;
    bool m_wordShown = false;
    double m_wordPoints = 0;
    QColor m_wordColor;
};

// The players' display: a frameless window filling one screen with the
// board, the current and past numbers, the ball count and the pattern card
// under its name, black on white at the sizes the screen allows. It paints
// the state it is given and nothing else; the keys typed at it go out
// through keyTyped, and Escape or a double click closes it. While the bingo
// announcement shows, the flashing word covers it (its colours on black,
// outlined in white), and a click on the word asks to close the
// announcement. It deletes itself when it closes, or when its screen goes.
class frmDisplay : public QWidget, private frmDisplayControls
{
    Q_OBJECT

public:
    explicit frmDisplay(QWidget *parent);

    // Shown full-screen on `screen`; with takeFocus false the keyboard stays
    // where it was (the caller's desk on a screen of its own).
    void showOn(QScreen *screen, bool takeFocus);
    // The layout and masks made beforehand, taken when the window's size
    // and resolution turn out to be theirs.
    void takePreparation(std::optional<DisplayPreparation> prepared);
    QScreen *targetScreen() const { return m_screen.data(); }

    // While set, every key typed at the display, Escape too, goes out
    // through keyTyped: a window that works from the display alone (the
    // card check on a single screen) takes them.
    void setKeysTaken(bool taken) { m_keysTaken = taken; }

    // Only what changed is painted again, at once.
    void render(const PlayersDisplay::State &state);

    // The announced word at its size on the main window, scaled to the
    // screen; hideWord takes the cover away.
    void showWord(double points, const QColor &color);
    void hideWord();

    // What a screen reader reads: the current number, the count, the numbers
    // called in order, the pattern and the announcement.
    QString spokenText() const;

signals:
    void keyTyped(QKeyEvent *event);
    void wordClicked();
    // Closed by the caller (or with the main window).
    void closed();
    // Closed because the screen it showed on went away.
    void screenWent(const QString &screenName);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    // The tests' one way in to what the display shows.
    friend class MainWindowAccess;

    // The board's font at the layout's size.
    QFont boardFont() const;
    // The boxes that are painted again when their part changes.
    QRectF cellBox(int number) const;
    QRectF cardCellBox(int cell) const;
    void fitToSize();
    void screenGone(QScreen *screen);
    void repaintBox(const QRectF &box);
    // The current number, the past numbers and the count, as painted.
    struct Panel
    {
        const DisplayFit::Text *text;
        QString line;
        Qt::Alignment alignment;
        QColor color;
    };
    std::array<Panel, 3> panels(const PlayersDisplay::State &state) const;
    // Where a line starts in its box, and the part of it from character
    // `from` on.
    double textLeft(double points, const QRectF &box, qsizetype characters, Qt::Alignment alignment);
    QRectF textSpan(const DisplayFit::Text &text, const QString &line, Qt::Alignment alignment, qsizetype from);
    // The pixels of a line's glyphs, each with the pixel around it.
    QRegion glyphsOf(double points, const QRectF &box, const QString &line, Qt::Alignment alignment);
    // The pixels a line's change reaches: its glyphs that differ.
    QRegion changedGlyphs(const Panel &was, const Panel &now);
    // The past numbers moved one entry along, as painted; false where
    // their line must be painted again instead.
    bool scrollPast(const std::array<Panel, 3> &before, const std::array<Panel, 3> &after);
    void tellScreenReaders();
    void paintWord(QPainter &painter);
    // A line of text as a paint places it: its first cell's top left, and
    // the pixels its glyphs' ink reaches within the paint.
    struct Line
    {
        double points;
        QPointF origin;
        QString text;
        QColor color;
        QRect ink;
    };
    // One line in the box, centred upright.
    Line lineIn(double points, const QRectF &box, const QString &line, Qt::Alignment alignment, const QColor &color);

    QPointer<QScreen> m_screen;
    QString m_screenName;
    bool m_screenWent = false;
    // A press that closed the announcement does not let its double click
    // close the display as well.
    bool m_pressClosedWord = false;
    bool m_keysTaken = false;
    GlyphCache m_glyphs;
    std::optional<DisplayPreparation> m_prepared;
    // The text a screen reader was last told of.
    QString m_spoken;
    // What the paint under way reaches.
    QRectF m_painting;
};
