// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "callRegister.h"
#include "shell/widgets/colorButtonElement.h"

#include <QObject>
#include <QSet>

#include <array>

class BoardHost;
class ColorButtonPad;
class MainWindowAccess;
class QComboBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class RichTextView;

// The main window's controls that the caller's board drives. The number
// buttons' copies are made by the board, into the window's own array.
struct CallerBoardControls
{
    QLineEdit *Text1 = nullptr;
    std::array<ColorButtonElement, 76> *cButt = nullptr;
    ColorButtonPad **cButtCopies = nullptr;
    QComboBox *iFontSize = nullptr;
    QPushButton *cmdClear = nullptr;
    QPushButton *cRandNum = nullptr;
    RichTextView *RTB1 = nullptr;
    RichTextView *RTB2 = nullptr;
    RichTextView *RTB3 = nullptr;
    RichTextView *RTB4 = nullptr;
    RichTextView *RTB5 = nullptr;
    QLabel *lblCallCnt = nullptr;
    // The control the copies of the number buttons follow in the tab order.
    QWidget *lastInTabOrder = nullptr;
};

// The caller's board: the call register, the number buttons, the players'
// board and the current and past numbers, the random draw, the keyboard
// entry and clearing the board.
class CallerBoard : public QObject, private CallerBoardControls
{
    Q_OBJECT

public:
    CallerBoard(const CallerBoardControls &controls, BoardHost &host);

    const CallRegister &callRegister() const { return m_register; }
    // The phrase last handed to speech, which the voice keeps there.
    QString &callText() { return m_register.CallText; }

    void BuildButts();
    void DrawBoards();
    void EditBoard();
    void iFontSize_Click();
    void iFontSize_KeyPress(qint16 &KeyAscii);
    void cButt_Click(qint16 Index);
    void cRandNum_Click();
    void Text1_KeyPress(qint16 &KeyAscii);
    void cmdClear_Click();
    void editLastPress(qint16 iButt);
    // A pattern's shading in place of the last one (indexed 1 to 75); the
    // calls are left as they are.
    void setShading(const std::array<bool, 76> &shaded);
    // The big letters column following the rows of the board as they wrap.
    void levelBoardLetters();
    // The keys the entry box takes (digits, the column letters, R, P and
    // Backspace) reach it from the buttons and check boxes, wherever the
    // focus rests among them; their own keys (Space, Enter, Tab) stay theirs.
    void takeEntryKeys(QWidget *control);

signals:
    // The players' board drawn anew, all black; its numbers coloured from
    // the register; a new call made, on screen and ready to be said.
    void boardDrawn();
    void boardColoured();
    void callMade(qint16 n);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    friend class MainWindowAccess;

    void connectControls();
    bool entryKeyElsewhere(QObject *watched, const QKeyEvent *key);
    // Calling number n or shading it, or taking either mark off, together
    // with its button.
    void setCalled(qint16 n, bool called);
    void setShaded(qint16 n, bool shaded);
    void showMarks(qint16 n);

    BoardHost &m_host;
    CallRegister m_register;
    // The players' board's cells as last coloured (indexed 1 to 75), for
    // the text RTB2 held then: a call recolours only the cells it changes.
    std::array<quint32, 76> m_boardColours {};
    int m_boardColoursText = -1;
    QSet<const QObject *> m_entryKeysFrom;
};
