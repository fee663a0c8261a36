// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "announce/announcementHost.h"
#include "autodraw/autoDrawHost.h"
#include "board/boardHost.h"
#include "cards/cardChecksHost.h"
#include "display/displayHost.h"
#include "patterns/patternHost.h"
#include "shell/settings/savedSettings.h"
#include "shell/widgets/colorBoxElement.h"
#include "shell/widgets/colorButtonElement.h"
#include "shell/widgets/twips.h"
#include "voice/voiceHost.h"

#include <QMainWindow>

#include <array>
#include <memory>
#include <vector>

class Announcement;
class AutoDraw;
class CallVoice;
class CallerBoard;
class CardChecks;
class DisplayFeed;
class HelpMenu;
class PatternShow;
class ColorBoxPad;
class ColorButtonPad;
class QAction;
class QCheckBox;
class QComboBox;
class QFrame;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTimer;
class RichTextView;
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

// The main window. It builds the controls, makes each subsystem's part with
// the controls it drives, and wires the parts together: what one part asks
// of another reaches it through the window.
class frmMain : public QMainWindow,
                public SavedSettings,
                private frmMainControls,
                private BoardHost,
                private AutoDrawHost,
                private PatternHost,
                private AnnouncementHost,
                private DisplayHost,
                private CardChecksHost,
                private VoiceHost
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

    // The caller board and the pattern card, built at start-up.
    void BuildButts();
    void DrawBoards();
    void BuildDemo();
    // The keyboard goes back where the caller types next: Text1, or the
    // Pause button while automatic drawing runs unpaused.
    void focusAfterOperation() override;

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
    // The tests' one way in to the controls, the parts and their state.
    friend class MainWindowAccess;

    // The named operations of the window, each its part's.
    void EditBoard();
    void iFontSize_Click();
    void iFontSize_KeyPress(qint16 &KeyAscii);
    void cButt_Click(qint16 Index);
    void cRandNum_Click();
    void Text1_KeyPress(qint16 &KeyAscii);
    void cmdClear_Click();
    void editLastPress(qint16 iButt);
    void cDemoButt_Click(qint16 Index);
    void tDemo_Click(qint16 Index);
    void Timer1_Timer();
    void chkAutoCall_Click();
    void Timer2_Timer();
    void cPause_Click();
    void cBingo_Click();
    void SpeakCall(QString &Text);
    void V_EndStream(int StreamNumber);
    void mnuSpeak_Click();
    void chkMakeVoiceCall_Click();
    void mnuHelp_Click();
    void mnuAbout_Click();
    void mnuDisplay_Click();
    void mnuPrintCards_Click();
    void mnuCheckCard_Click();
    void Form_Resize();
    void Form_Unload();
    void mnuExit_Click();

    // Paints every out-of-date part of the window now, once, rather than at
    // the next idle moment: a call is on screen before it is spoken.
    void repaintNow() override;

    // What the parts ask of the window and of each other.
    const Twips::Scale &layoutScale() const override { return m_layoutScale; }
    std::vector<QRect> numberButtonPlaces() const override;
    std::vector<QRect> cardCellPlaces() const override;
    void fitBoards() override;
    void pauseAutoDraw() override;
    void pauseOrResumeAutoDraw() override;
    void switchOffAutoDraw() override;
    void reapplyPattern() override;
    bool voiceHoldsTheDraw() const override;
    bool ended() const override { return m_ended; }
    bool checkTakesKey(QKeyEvent *event) override;
    bool autoDrawing() const override;

    // Each subsystem's part, made with the controls it drives; the voice's
    // last, so that it goes first.
    std::unique_ptr<CallerBoard> m_board;
    std::unique_ptr<AutoDraw> m_autoDraw;
    std::unique_ptr<PatternShow> m_patterns;
    std::unique_ptr<Announcement> m_announcement;
    std::unique_ptr<DisplayFeed> m_display;
    std::unique_ptr<CardChecks> m_cards;
    std::unique_ptr<HelpMenu> m_helpMenu;
    std::unique_ptr<CallVoice> m_voice;

    // Building the window, and the end: every window goes at once.
    void buildControls();
    void buildMenus();
    void placeControls();
    void makeParts();
    void connectParts();
    void End();
    bool m_ended = false;
    // The print under way, the display's and the print module's
    // preparations: their threads stopped and waited for on every way out,
    // before the toolkit goes.
    void stopWorkers();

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

    // The two settings: each change is told as settingsChanged.
    void connectSettings();
};
