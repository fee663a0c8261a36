// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "bingoFlash.h"

#include <QColor>
#include <QWidget>

class MainWindowAccess;
class QLineEdit;
class QTimer;
class RichTextView;

// The announcement window's controls.
struct frmBingoControls
{
    // RTB1: the announced word, stretched over the whole window.
    RichTextView *RTB1 = nullptr;
    // Text1: takes the focus at every tick, so the text view never keeps it.
    QLineEdit *Text1 = nullptr;
    // Timer1: the flashing's tick.
    QTimer *Timer1 = nullptr;
};

// The bingo announcement: a frameless window without a task bar entry that
// the main window lays over itself, flashing the word in its text view until
// the caller clicks the word (or presses Escape). It is made once and shown
// again for every announcement; the flash state it steps through is the
// run's, handed in by the main window. It tells whoever mirrors it each
// time the word changes and when it is hidden.
class frmBingo : public QWidget, private frmBingoControls
{
    Q_OBJECT

public:
    frmBingo(BingoFlash::State &flash, QWidget *parent);

    // The controls set back to their start, and the timer started afresh: its first
    // tick comes 500 ms from now.
    void Form_Load();
    // The word as an announcement opens, before the first tick.
    void showOpeningWord();
    // The word's size in the flashing's cycle, and its colour, as shown
    // now; on a window too small for the cycle's largest word the view
    // draws it at fitScale() of that size.
    double wordPoints() const;
    double fitScale() const { return m_fit; }
    QColor wordColor() const;
    void Form_Resize();
    void Timer1_Timer();
    void RTB1_Click();

signals:
    // The caller has closed the announcement.
    void closed();
    // The word's size or colour has changed: as each announcement opens,
    // and at every tick.
    void wordChanged(double points, const QColor &color);
    // The window is hidden, whatever hid it.
    void hidden();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The tests' one way in to the controls.
    friend class MainWindowAccess;

    // The word and its line break at a size of the cycle, drawn at the
    // window's fit.
    void setWordPoints(double points);
    void setLineBreakPoints();
    void fitToWindow();

    BingoFlash::State &m_flash;
    double m_fit = 1;
    double m_wordPoints = BingoFlash::openingPoints;
    bool m_lineBreakSized = false;
};
