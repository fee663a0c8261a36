// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "announce/bingoFlash.h"
#include "autodraw/autoDrawCountdown.h"
#include "board/callRegister.h"
#include "cards/cardDesk.h"
#include "display/displayLink.h"
#include "patterns/patternSelection.h"
#include "shell/settings/savedSettings.h"
#include "shell/widgets/colorBoxElement.h"
#include "shell/widgets/colorButtonElement.h"
#include "shell/widgets/twips.h"

#include <QMainWindow>
#include <QPointer>
#include <QSet>

#include <array>
#include <memory>
#include <vector>

class ColorBoxPad;
class ColorButtonPad;
class QAction;
class QCheckBox;
class QKeyEvent;
class QComboBox;
class QFrame;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QScreen;
class QTimer;
class RichTextView;
class SpeechVoice;
class frmAbout;
class frmHelp;
class PrintPreparation;
class frmBingo;
class frmDisplay;
class frmCheckCard;
class frmVoices;
class MainWindowAccess;

// The main window's controls, each named as the caller's board names it.
// Control arrays are indexed from 1.
struct frmMainControls
{
    // Text1: the hidden keyboard-entry box, where typed numbers and keys go.
    QLineEdit *Text1 = nullptr;
    // cButt: the caller's number buttons, five rows of fifteen. Element 1
    // is the designed button, a pad of its own; BuildButts makes the
    // copies, which share one pad (cButtCopies).
    std::array<ColorButtonElement, 76> cButt {};
    ColorButtonPad *cButtCopies = nullptr;
    // iFontSize: the players' board's font size, chosen or typed.
    QComboBox *iFontSize = nullptr;
    // cmdClear: "Clear Board", a new game.
    QPushButton *cmdClear = nullptr;
    // RTB1: the big letters B I N G O beside the players' board.
    RichTextView *RTB1 = nullptr;
    // RTB2: the players' board, five rows of fifteen numbers.
    RichTextView *RTB2 = nullptr;
    // RTB3: the current number, very large.
    RichTextView *RTB3 = nullptr;
    // RTB4: the four numbers called before it.
    RichTextView *RTB4 = nullptr;
    // RTB5: the small letters over the number buttons.
    RichTextView *RTB5 = nullptr;
    // Label1: "CURRENT NUMBER", over RTB3.
    QLabel *Label1 = nullptr;
    // Label2: "PAST NUMBERS", over RTB4.
    QLabel *Label2 = nullptr;
    // Label3: "Seconds", after the interval list.
    QLabel *Label3 = nullptr;
    // Label4: "Font Size", before iFontSize.
    QLabel *Label4 = nullptr;
    // lblAutoCall: the auto-draw countdown, "Auto Call In : N" or "Paused".
    QLabel *lblAutoCall = nullptr;
    // lblCallCnt: "Balls Called: N".
    QLabel *lblCallCnt = nullptr;
    // Frame1: holds the pattern card.
    QFrame *Frame1 = nullptr;
    // Frame2: holds the pattern buttons.
    QFrame *Frame2 = nullptr;
    // tDemo: the pattern card's 25 cells, five rows of five. Element 1 is
    // the designed box, a pad of its own; BuildDemo makes the copies, which
    // share one pad (tDemoCopies).
    std::array<ColorBoxElement, 26> tDemo {};
    ColorBoxPad *tDemoCopies = nullptr;
    // cDemoButt: the 21 pattern buttons.
    std::array<QPushButton *, 22> cDemoButt {};
    // cRandNum: "Random Call".
    QPushButton *cRandNum = nullptr;
    // chkAutoCall: "Auto Draw Every", switches automatic drawing on and off.
    QCheckBox *chkAutoCall = nullptr;
    // cboSec: the seconds between automatic draws, 5 to 20.
    QComboBox *cboSec = nullptr;
    // chkMakeVoiceCall: "Make Voice Calls", each call spoken.
    QCheckBox *chkMakeVoiceCall = nullptr;
    // cPause: holds and resumes automatic drawing ("Pause" / "Play").
    QPushButton *cPause = nullptr;
    // cBingo: shows the bingo announcement.
    QPushButton *cBingo = nullptr;
    // Timer1: the pattern animation's tick.
    QTimer *Timer1 = nullptr;
    // Timer2: automatic drawing's once-a-second tick.
    QTimer *Timer2 = nullptr;
    // mnuFile: the File menu.
    QMenu *mnuFile = nullptr;
    // mnuHelp2: the Help menu.
    QMenu *mnuHelp2 = nullptr;
    // mnuSpeak: File > Voice Options.
    QAction *mnuSpeak = nullptr;
    // mnuShaddow: File > Shaddow Buttons, marks the numbers a pattern cannot use.
    QAction *mnuShaddow = nullptr;
    // mnuDisplay: File > Players' Display, opens and closes it.
    QAction *mnuDisplay = nullptr;
    // mnuPrintCards, mnuCheckCard: File > Print Cards, File > Check Card.
    QAction *mnuPrintCards = nullptr;
    QAction *mnuCheckCard = nullptr;
    // mnuExit: File > Exit.
    QAction *mnuExit = nullptr;
    // mnuHelp: Help > Help.
    QAction *mnuHelp = nullptr;
    // mnuAbout: Help > About.
    QAction *mnuAbout = nullptr;
};

// The main window. It owns the game's state and the handlers that change it;
// the handlers of each subsystem are defined in that subsystem's folder.
class frmMain : public QMainWindow, public SavedSettings, private frmMainControls
{
    Q_OBJECT

public:
    frmMain();
    ~frmMain() override;

    // Start-up and shutdown.
    void Form_Load();
    // Start-up empties the design-time texts of the countdown and of the
    // rich-text views before the board is built.
    void emptyDisplays();
    bool hasEnded() const { return m_ended; }

    // Paints every out-of-date part of the window now, once, rather than at
    // the next idle moment: a call is on screen before it is spoken.
    void repaintNow();

    // The caller board.
    void BuildButts();
    void DrawBoards();
    void EditBoard();
    void iFontSize_Click();
    void cButt_Click(qint16 Index);
    void cmdClear_Click();
    // The keyboard goes back where the caller types next: Text1, or the
    // Pause button while automatic drawing runs unpaused.
    void focusAfterOperation();

    // Patterns: the card, the pattern buttons and the animation's tick.
    void BuildDemo();
    void cDemoButt_Click(qint16 Index);
    void Timer1_Timer();

    // The voice window, the help window and the About box.
    frmVoices *voiceWindow() const;
    frmHelp *helpWindow() const;
    frmAbout *aboutWindow() const;

    // Automatic drawing's once-a-second tick.
    void Timer2_Timer();

    // The bingo announcement.
    void cBingo_Click();
    frmBingo *bingoWindow() const;

    // The players' display.
    frmDisplay *playersDisplay() const;

    // The check of a claimed card, while its window is open.
    frmCheckCard *cardCheckWindow() const;

    // The two settings the settings file keeps, as the window shows them.
    QString fontSize() const override;
    void setFontSize(const QString &points) override;
    QString autoCallSeconds() const override;
    bool setAutoCallSeconds(const QString &seconds) override;

signals:
    // The program is ending, by either way out (the window closed, File >
    // Exit), and no window has gone yet: the settings are saved now.
    void ending();
    // The font size or the draw seconds have changed, by the caller or by
    // the program.
    void settingsChanged();

protected:
    void resizeEvent(QResizeEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The tests' one way in to the controls and the state.
    friend class MainWindowAccess;

    // The handlers that only the window's own controls, menus, keys and
    // voice run.
    void Form_Resize();
    void Form_Unload();
    void mnuExit_Click();
    void iFontSize_KeyPress(qint16 &KeyAscii);
    void editLastPress(qint16 iButt);
    void cRandNum_Click();
    void Text1_KeyPress(qint16 &KeyAscii);
    // The keys the entry box takes (digits, the column letters, R, P and
    // Backspace) reach it from the buttons and check boxes, wherever the
    // focus rests among them; their own keys (Space, Enter, Tab) stay theirs.
    void takeEntryKeys(QWidget *control);
    bool entryKeyElsewhere(QObject *watched, const QKeyEvent *key);
    QSet<const QObject *> m_entryKeysFrom;
    void tDemo_Click(qint16 Index);
    void SpeakCall(QString &Text);
    void V_EndStream(int StreamNumber);
    void V_SpeakFailed(int StreamNumber, int Number, const QString &Description);
    void mnuSpeak_Click();
    void chkMakeVoiceCall_Click();
    void mnuHelp_Click();
    void mnuAbout_Click();
    void chkAutoCall_Click();
    void cPause_Click();
    void mnuDisplay_Click();
    void mnuPrintCards_Click();
    void mnuCheckCard_Click();

    // Each subsystem's state, declared in the subsystem's folder.
    CallRegister m_register;
    AutoDrawCountdown m_countdown;
    PatternSelection m_pattern;
    // The announcement's flash phase and step belong to the run, not to one
    // showing of the window.
    BingoFlash::State BingoFlashState;
    DisplayLink m_displayLink;
    CardDesk m_cards;

    // Speech: the window's voice (null when it could not be created) and
    // which saying of a call the next end-of-speech event closes.
    std::unique_ptr<SpeechVoice> V;
    qint16 SpeakPass = 0;

    // Building the window, and the end: every window goes at once.
    void buildControls();
    void buildMenus();
    void placeControls();
    void connectHandlers();
    void End();
    bool m_ended = false;

    // The window's size and place: the resize rule's client area, and the
    // centring at start-up once the window system has framed the window.
    int menuBarHeight() const;
    void centreOnceFramed();
    QSize designSize() const;
    // At the design size where the screen holds it, else as much of the
    // screen as the resize rule allows, with the title bar on the screen.
    void placeWithinScreen();
    bool m_centreWhenFramed = false;
    // Every place, size and font of the window goes through the layout
    // scale: 1, or less where the screen cannot hold the design size. It is
    // chosen for the window's screen, and the controls laid out anew at it.
    Twips::Scale m_layoutScale;
    void scaleToScreen();
    // Every place and font of the window at a factor of its design size.
    void applyLayoutScale(double factor);
    void layOutControls();
    // The current and past numbers at the largest size up to the layout's
    // at which their widest values show whole in their views.
    void fitPanelFonts();
    // Wider places for the desk's texts where their scaled ones are too
    // small for the readable size.
    void makeRoomForText();

    // The board: wiring; calling number n or shading it, or taking either
    // mark off, together with its button; the big letters column following
    // the rows of the board as they wrap.
    void connectBoard();
    void setCalled(qint16 n, bool called);
    void setShaded(qint16 n, bool shaded);
    void showMarks(qint16 n);
    // A pattern's shading in place of the last one (indexed 1 to 75); the
    // calls are left as they are.
    void setShading(const std::array<bool, 76> &shaded);
    void levelBoardLetters();
    // The players' board's cells as last coloured (indexed 1 to 75), for
    // the text RTB2 held then: a call recolours only the cells it changes.
    std::array<quint32, 76> m_boardColours {};
    int m_boardColoursText = -1;

    // Automatic drawing: wiring; switched on and not paused; pausing it if
    // so; the Pause button's action where it is enabled; switching it off.
    void connectAutoDraw();
    bool autoDrawRunning() const;
    void pauseAutoDraw();
    void pauseOrResumeAutoDraw();
    void switchOffAutoDraw();

    // Speech: the voice made and wired at load; the voice window closed at
    // the end, and deleted with the main window.
    void loadVoice();
    void closeVoiceWindow();
    void connectVoice();
    QPointer<frmVoices> m_voices;
    // A new call said, twice, when "Make Voice Calls" is ticked; and whether
    // the last automatic call is still being said, which holds the next draw.
    void sayCall(qint16 n);
    bool voiceHoldsTheDraw() const;
    // The voices go first on every way out, with the audio thread behind them.
    void releaseVoices();
    // Speech of the automatic draws: a draw is being made by the countdown,
    // the last automatic call's sayings have not ended, the voice took the
    // last text handed to it.
    bool m_autoDrawing = false;
    bool m_autoSayingsPending = false;
    bool m_sayingTaken = false;
    // A spoken call's failure is reported at once, unless a menu or list is
    // open: the caller is choosing something, and a box now would close it
    // and take the keys of that choice (File > Exit by keyboard, say). The
    // first such failure is then reported when it closes, unless the choice
    // ended the program.
    void reportVoiceError();
    void reportHeldVoiceError();
    bool m_voiceErrorHeld = false;
    int m_heldErrorNumber = 0;
    QString m_heldErrorDescription;

    // Patterns: wiring, choosing the selected pattern afresh with its
    // shading, the card's 25 cells as painted (0x00BBGGRR; white before
    // they exist), and painting the card with these cells black.
    void connectPatterns();
    void reapplyPattern();
    std::array<quint32, 26> cardColours() const;
    void paintDemo(const std::vector<qint16> &blackCells);

    // The bingo announcement.
    void connectAnnounce();
    QPointer<frmBingo> m_bingo;

    // The help window and the About box: closed when the main window
    // closes, and deleted with it.
    void connectHelp();
    void closeHelpWindows();
    void releaseHelpWindows();
    // Cancels the prints under way (the help text's, the cards') and waits
    // for their threads: before the window and the toolkit go.
    void stopPrinting();
    QPointer<frmHelp> m_help;
    // The print module made ready after the first frame (a child of this
    // window, made once); its worker is waited for on every way out.
    void preparePrinting();
    void endPrintPreparation();
    QPointer<PrintPreparation> m_printPreparation;
    QPointer<frmAbout> m_about;

    // The players' display: the calls that hand it each change of the board
    // (drawn all black, or coloured from the register), of the panels, the
    // card and the announcement.
    void connectDisplay();
    // Starts the display's preparation for the screen it would open on;
    // waits for it to end.
    void prepareDisplay();
    void endDisplayPreparation();
    void openDisplayOn(QScreen *target);
    void displayBoardDrawn();
    void displayBoardColoured();
    void updateDisplay();
    void displayBingo();
    void repaintDisplayNow();

    // The two settings: each change is told as settingsChanged.
    void connectSettings();

    // The cards: wiring, the check of a typed entry (again when the board
    // changes while it is shown), shown on the players' display too while it
    // is open.
    void connectCards();
    void checkCard(const QString &seriesText, const QString &numberText);
    void recheckCard();
    void showCheckOnDisplay();
    // With the players' display on the desk's own screen, the check works
    // from the display alone: its window stays hidden, the display shows
    // the entry as it is typed, and the keys typed at the display go to the
    // check (true when it took the key).
    bool checkOnDisplayAlone() const;
    void checkFromDisplay();
    bool checkTakesKey(QKeyEvent *event);
};
