// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "patternCard.h"
#include "patternSelection.h"
#include "shell/widgets/colorBoxElement.h"

#include <QObject>

#include <array>
#include <vector>

class CallerBoard;
class ColorBoxPad;
class MainWindowAccess;
class PatternHost;
class QAction;
class QLineEdit;
class QPushButton;
class QTimer;

// The main window's controls that the winning patterns drive. The card's
// copies of its first cell are made here, into the window's own array.
struct PatternShowControls
{
    QLineEdit *Text1 = nullptr;
    std::array<ColorBoxElement, 26> *tDemo = nullptr;
    ColorBoxPad **tDemoCopies = nullptr;
    std::array<QPushButton *, 22> cDemoButt {};
    QTimer *Timer1 = nullptr;
    QAction *mnuShaddow = nullptr;
};

// The winning patterns: the pattern card, choosing a pattern with its number
// shading, and the animation of the patterns that have several forms.
class PatternShow : public QObject, private PatternShowControls
{
    Q_OBJECT

public:
    PatternShow(const PatternShowControls &controls, CallerBoard &board, PatternHost &host);

    void BuildDemo();
    void cDemoButt_Click(qint16 Index);
    void tDemo_Click(qint16 Index);
    void Timer1_Timer();
    // Choosing the selected pattern afresh, with its shading.
    void reapplyPattern();

    const PatternSelection &selection() const { return m_pattern; }
    // The card's 25 cells as painted (0x00BBGGRR; white before they exist).
    std::array<quint32, PatternCard::cellCount + 1> cardColours() const;

signals:
    // The card's cells have changed colour.
    void cardChanged();

private:
    friend class MainWindowAccess;

    // Paints the card with these cells black.
    void paintDemo(const std::vector<qint16> &blackCells);

    CallerBoard &m_board;
    PatternHost &m_host;
    PatternSelection m_pattern;
};
