// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "announce/announcement.h"
#include "announce/frmBingo.h"
#include "autodraw/autoDraw.h"
#include "board/callerBoard.h"
#include "cards/cardChecks.h"
#include "cards/frmCheckCard.h"
#include "cards/frmPrintCards.h"
#include "display/displayFeed.h"
#include "display/frmDisplay.h"
#include "patterns/patternShow.h"
#include "shell/about/frmAbout.h"
#include "shell/help/frmHelp.h"
#include "shell/help/helpMenu.h"
#include "shell/mainwindow/frmMain.h"
#include "voice/callVoice.h"
#include "voice/frmVoices.h"

#include <QPointer>
#include <QTest>

#include <memory>

class ProgramVoice;

// The tests' and benchmarks' one way in to the controls of the main window
// and of the secondary windows, and to each subsystem's state, which the
// program itself keeps private. What the program decides for itself (the
// draw's seed, the voice, the answers to its questions ...) is set through
// TestHooks (testHooks.h).
class MainWindowAccess
{
public:
    static frmMainControls *ui(frmMain *f) { return f; }
    static const frmMainControls *ui(const frmMain *f) { return f; }
    static frmHelpControls *ui(frmHelp *w) { return w; }
    static frmAboutControls *ui(frmAbout *w) { return w; }
    static frmBingoControls *ui(frmBingo *w) { return w; }
    static frmCheckCardControls *ui(frmCheckCard *w) { return w; }
    static frmPrintCardsControls *ui(frmPrintCards *w) { return w; }
    static CallRegister &callRegister(frmMain *f) { return f->m_board->m_register; }
    static AutoDrawCountdown &countdown(frmMain *f) { return f->m_autoDraw->m_countdown; }
    static PatternSelection &patternSelection(frmMain *f) { return f->m_patterns->m_pattern; }
    static BingoFlash::State &bingoFlash(frmMain *f) { return f->m_announcement->BingoFlashState; }
    static std::unique_ptr<ProgramVoice> &voice(frmMain *f) { return f->m_voice->V; }
    static qint16 &speakPass(frmMain *f) { return f->m_voice->SpeakPass; }
    static double layoutFactor(const frmMain *f) { return f->m_layoutScale.factor(); }
    // The window laid out at a factor the layout can choose, whatever its
    // screen.
    static void setLayoutFactor(frmMain *f, double factor) { f->applyLayoutScale(factor); }
    static void editLastPress(frmMain *f, qint16 n) { f->editLastPress(n); }

    // The main window's operations and windows that only the tests and the
    // benchmarks reach from outside.
    static bool hasEnded(const frmMain *f) { return f->m_ended; }
    static void repaintNow(frmMain *f) { f->repaintNow(); }
    static void EditBoard(frmMain *f) { f->EditBoard(); }
    static void iFontSize_Click(frmMain *f) { f->iFontSize_Click(); }
    static void cButt_Click(frmMain *f, qint16 Index) { f->cButt_Click(Index); }
    static void cmdClear_Click(frmMain *f) { f->cmdClear_Click(); }
    static void cDemoButt_Click(frmMain *f, qint16 Index) { f->cDemoButt_Click(Index); }
    static void Timer1_Timer(frmMain *f) { f->Timer1_Timer(); }
    static void Timer2_Timer(frmMain *f) { f->Timer2_Timer(); }
    static void cBingo_Click(frmMain *f) { f->cBingo_Click(); }
    static frmVoices *voiceWindow(const frmMain *f) { return f->m_voice->voiceWindow(); }
    static frmHelp *helpWindow(const frmMain *f) { return f->m_helpMenu->helpWindow(); }
    static frmAbout *aboutWindow(const frmMain *f) { return f->m_helpMenu->aboutWindow(); }
    static frmBingo *bingoWindow(const frmMain *f) { return f->m_announcement->bingoWindow(); }
    static frmDisplay *playersDisplay(const frmMain *f) { return f->m_display->playersDisplay(); }
    static frmCheckCard *cardCheckWindow(const frmMain *f) { return f->m_cards->cardCheckWindow(); }

    static frmVoicesControls *ui(frmVoices *w) { return w; }

    static frmDisplayControls *ui(frmDisplay *w) { return w; }
    static const frmDisplayControls *ui(const frmDisplay *w) { return w; }
    static QFont boardFont(const frmDisplay *w) { return w->boardFont(); }
    static QRectF cellBox(const frmDisplay *w, int number) { return w->cellBox(number); }
    static QRectF cardCellBox(const frmDisplay *w, int cell) { return w->cardCellBox(cell); }
    static ProgramVoice *voice(frmVoices *w) { return w->V.get(); }
};

// Short forms for the checks: ui(f)->RTB2, callRegister(f).BallCount ...
// ui opens any window the access class opens, held by pointer, reference or
// QPointer.
template <class Window> auto ui(Window *w) -> decltype(MainWindowAccess::ui(w))
{
    return MainWindowAccess::ui(w);
}
template <class Window> auto ui(Window &w) -> decltype(MainWindowAccess::ui(&w))
{
    return MainWindowAccess::ui(&w);
}
template <class Window> auto ui(const QPointer<Window> &w) -> decltype(MainWindowAccess::ui(w.data()))
{
    return MainWindowAccess::ui(w.data());
}
inline ProgramVoice *voice(frmVoices *w)
{
    return MainWindowAccess::voice(w);
}
inline CallRegister &callRegister(frmMain *f)
{
    return MainWindowAccess::callRegister(f);
}
inline AutoDrawCountdown &autoDraw(frmMain *f)
{
    return MainWindowAccess::countdown(f);
}
inline PatternSelection &patternSelection(frmMain *f)
{
    return MainWindowAccess::patternSelection(f);
}
inline BingoFlash::State &bingoFlash(frmMain *f)
{
    return MainWindowAccess::bingoFlash(f);
}
inline std::unique_ptr<ProgramVoice> &voice(frmMain *f)
{
    return MainWindowAccess::voice(f);
}
inline qint16 &speakPass(frmMain *f)
{
    return MainWindowAccess::speakPass(f);
}
// The main window's operations that only the tests reach: Timer1_Timer(f),
// cButt_Click(f, n) ...
inline bool hasEnded(const frmMain *f)
{
    return MainWindowAccess::hasEnded(f);
}
inline void repaintNow(frmMain *f)
{
    MainWindowAccess::repaintNow(f);
}
inline void EditBoard(frmMain *f)
{
    MainWindowAccess::EditBoard(f);
}
inline void iFontSize_Click(frmMain *f)
{
    MainWindowAccess::iFontSize_Click(f);
}
inline void cButt_Click(frmMain *f, qint16 Index)
{
    MainWindowAccess::cButt_Click(f, Index);
}
inline void cmdClear_Click(frmMain *f)
{
    MainWindowAccess::cmdClear_Click(f);
}
inline void cDemoButt_Click(frmMain *f, qint16 Index)
{
    MainWindowAccess::cDemoButt_Click(f, Index);
}
inline void Timer1_Timer(frmMain *f)
{
    MainWindowAccess::Timer1_Timer(f);
}
inline void Timer2_Timer(frmMain *f)
{
    MainWindowAccess::Timer2_Timer(f);
}
inline void cBingo_Click(frmMain *f)
{
    MainWindowAccess::cBingo_Click(f);
}
inline frmVoices *voiceWindow(const frmMain *f)
{
    return MainWindowAccess::voiceWindow(f);
}
inline frmHelp *helpWindow(const frmMain *f)
{
    return MainWindowAccess::helpWindow(f);
}
inline frmAbout *aboutWindow(const frmMain *f)
{
    return MainWindowAccess::aboutWindow(f);
}
inline frmBingo *bingoWindow(const frmMain *f)
{
    return MainWindowAccess::bingoWindow(f);
}
inline frmDisplay *playersDisplay(const frmMain *f)
{
    return MainWindowAccess::playersDisplay(f);
}
inline frmCheckCard *cardCheckWindow(const frmMain *f)
{
    return MainWindowAccess::cardCheckWindow(f);
}

// The players' display's board font, and the boxes painted again when
// their part changes: boardFont(d), cellBox(d, n), cardCellBox(d, k).
inline QFont boardFont(const frmDisplay *d)
{
    return MainWindowAccess::boardFont(d);
}
inline QRectF cellBox(const frmDisplay *d, int number)
{
    return MainWindowAccess::cellBox(d, number);
}
inline QRectF cardCellBox(const frmDisplay *d, int cell)
{
    return MainWindowAccess::cardCellBox(d, cell);
}

// A left click in the middle of an element of a control array (a number
// button, a card cell), where the window system would deliver it.
template <class Pad> void clickElement(const ControlArrayElement<Pad> &element)
{
    QTest::mouseClick(element.widget(), Qt::LeftButton, {}, element.rectInWidget().center());
}
