// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "announce/bingoFlash.h"
#include "announce/frmBingo.h"
#include "autodraw/autoDrawCountdown.h"
#include "board/callRegister.h"
#include "cards/frmCheckCard.h"
#include "cards/frmPrintCards.h"
#include "patterns/patternSelection.h"
#include "shell/about/frmAbout.h"
#include "shell/help/frmHelp.h"
#include "shell/mainwindow/frmMain.h"
#include "voice/frmVoices.h"

#include <QPointer>
#include <QTest>

#include <memory>

class SpeechVoice;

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
    static CallRegister &callRegister(frmMain *f) { return f->m_register; }
    static AutoDrawCountdown &countdown(frmMain *f) { return f->m_countdown; }
    static PatternSelection &patternSelection(frmMain *f) { return f->m_pattern; }
    static BingoFlash::State &bingoFlash(frmMain *f) { return f->BingoFlashState; }
    static std::unique_ptr<SpeechVoice> &voice(frmMain *f) { return f->V; }
    static qint16 &speakPass(frmMain *f) { return f->SpeakPass; }
    static double layoutFactor(const frmMain *f) { return f->m_layoutScale.factor(); }
    // The window laid out at a factor the layout can choose, whatever its
    // screen.
    static void setLayoutFactor(frmMain *f, double factor) { f->applyLayoutScale(factor); }
    static void editLastPress(frmMain *f, qint16 n) { f->editLastPress(n); }

    static frmVoicesControls *ui(frmVoices *w) { return w; }
    static SpeechVoice *voice(frmVoices *w) { return w->V.get(); }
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
inline SpeechVoice *voice(frmVoices *w)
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
inline std::unique_ptr<SpeechVoice> &voice(frmMain *f)
{
    return MainWindowAccess::voice(f);
}
inline qint16 &speakPass(frmMain *f)
{
    return MainWindowAccess::speakPass(f);
}

// A left click in the middle of an element of a control array (a number
// button, a card cell), where the window system would deliver it.
template <class Pad> void clickElement(const ControlArrayElement<Pad> &element)
{
    QTest::mouseClick(element.widget(), Qt::LeftButton, {}, element.rectInWidget().center());
}
