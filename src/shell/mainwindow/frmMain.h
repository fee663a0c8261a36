#pragma once

#include "announce/bingoFlash.h"

#include <QMainWindow>
#include <QPointer>

#include <array>
#include <memory>
#include <vector>

class ColorBox;
class ColorButton;
class QAction;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTimer;
class RichTextView;
class SpeechVoice;
class frmAbout;
class frmHelp;
class frmBingo;
class frmDisplay;
class frmVoices;

// The main window. It owns the game's state and the handlers that change it;
// the handlers of each subsystem are defined in that subsystem's folder.
class frmMain : public QMainWindow
{
    Q_OBJECT

public:
    frmMain();
    ~frmMain() override;

    // The controls. Control arrays are indexed from 1.
    QLineEdit *Text1 = nullptr;
    std::array<ColorButton *, 76> cButt {};
    QComboBox *iFontSize = nullptr;
    QPushButton *cmdClear = nullptr;
    RichTextView *RTB1 = nullptr;
    RichTextView *RTB2 = nullptr;
    RichTextView *RTB3 = nullptr;
    RichTextView *RTB4 = nullptr;
    RichTextView *RTB5 = nullptr;
    QLabel *Label1 = nullptr;
    QLabel *Label2 = nullptr;
    QLabel *Label3 = nullptr;
    QLabel *Label4 = nullptr;
    QLabel *lblAutoCall = nullptr;
    QLabel *lblCallCnt = nullptr;
    QFrame *Frame1 = nullptr;
    QFrame *Frame2 = nullptr;
    std::array<ColorBox *, 26> tDemo {};
    std::array<QPushButton *, 22> cDemoButt {};
    QPushButton *cRandNum = nullptr;
    QCheckBox *chkAutoCall = nullptr;
    QComboBox *cboSec = nullptr;
    QCheckBox *chkMakeVoiceCall = nullptr;
    QPushButton *cPause = nullptr;
    QPushButton *cBingo = nullptr;
    QTimer *Timer1 = nullptr;
    QTimer *Timer2 = nullptr;
    QMenu *mnuFile = nullptr;
    QMenu *mnuHelp2 = nullptr;
    QAction *mnuSpeak = nullptr;
    QAction *mnuShaddow = nullptr;
    QAction *mnuExit = nullptr;
    QAction *mnuHelp = nullptr;
    QAction *mnuAbout = nullptr;

    // The call register: flags 1 to 75 (1 = marked), the count of calls since
    // the last clear, the current number in slot 1 and the four before it,
    // and the phrase last handed to speech.
    std::array<qint16, 76> Called {};
    qint16 BallCount = 0;
    std::array<qint16, 6> LastCalls {};
    QString CallText;

    // Speech: the window's voice (null when it could not be created) and
    // which saying of a call the next end-of-speech event closes.
    std::unique_ptr<SpeechVoice> V;
    qint16 SpeakPass = 0;

    // The selected pattern button (0 = none) and the next animation frame.
    qint16 DemoPattern = 0;
    qint16 DemoStep = 0;

    // Start-up and shutdown.
    void Form_Load();
    void Form_Resize();
    void Form_Unload();
    void mnuExit_Click();
    bool hasEnded() const { return m_ended; }

    // Paints every out-of-date part of the window now, once, rather than at
    // the next idle moment: a call is on screen before it is spoken.
    void repaintNow();

    // The caller board.
    void BuildButts();
    void DrawBoards();
    void EditBoard();
    void iFontSize_Click();
    void iFontSize_KeyPress(qint16 &KeyAscii);
    void cButt_Click(qint16 Index);
    void editLastPress(qint16 iButt);
    void cRandNum_Click();
    void Text1_KeyPress(qint16 &KeyAscii);
    void cmdClear_Click();

    // Patterns: the card, the pattern buttons and the animation's tick.
    void BuildDemo();
    void tDemo_Click(qint16 Index);
    void cDemoButt_Click(qint16 Index);
    void Timer1_Timer();

    // Spoken calls and the voice window.
    void SpeakCall(QString &Text);
    void V_EndStream(int StreamNumber);
    void V_SpeakFailed(int StreamNumber, int Number, const QString &Description);
    void mnuSpeak_Click();
    frmVoices *voiceWindow() const;
    void chkMakeVoiceCall_Click();

    // The help window and the About box.
    void mnuHelp_Click();
    void mnuAbout_Click();
    frmHelp *helpWindow() const;
    frmAbout *aboutWindow() const;
    // Automatic drawing: the seconds left before the next draw, the box,
    // the once-a-second tick and the Pause button.
    qint16 AutoCallLeft = 0;
    void chkAutoCall_Click();
    void Timer2_Timer();
    void cPause_Click();

    // The bingo announcement. Its flash phase and step belong to the run,
    // not to one showing of the window.
    BingoFlash::State BingoFlashState;
    void cBingo_Click();
    frmBingo *bingoWindow() const;

    // The players' display, opened and closed by its menu item.
    QAction *mnuDisplay = nullptr;
    void mnuDisplay_Click();
    frmDisplay *playersDisplay() const;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The keyboard goes back where the caller types next: Text1, or the
    // Pause button while automatic drawing runs unpaused.
    void focusAfterOperation();
    // The big letters column follows the rows of the board as they wrap.
    void levelBoardLetters();
    void buildControls();
    void buildMenus();
    void placeControls();
    void connectHandlers();
    void connectVoice();
    // The voices go first on every way out, with the audio thread behind them.
    void releaseVoices();
    // Speech of the automatic draws: a draw is being made by the countdown,
    // the last automatic call's sayings have not ended, the voice took the
    // last text handed to it.
    bool m_autoDrawing = false;
    bool m_autoSayingsPending = false;
    bool m_sayingTaken = false;
    // Patterns: wiring, and painting the card with these cells black.
    void connectPatterns();
    void paintDemo(const std::vector<qint16> &blackCells);
    void End();

    // Automatic drawing and the bingo announcement.
    void connectAutoDraw();
    void connectAnnounce();
    QPointer<frmBingo> m_bingo;

    bool m_ended = false;
    QPointer<frmVoices> m_voices;

    // The help window and the About box.
    void connectHelp();
    QPointer<frmHelp> m_help;
    QPointer<frmAbout> m_about;

    // The window's size and place: the resize rule's client area, and the
    // centring at start-up once the window system has framed the window.
    int menuBarHeight() const;
    void centreOnceFramed();
    QSize designSize() const;
    // At the design size where the screen holds it, else as much of the
    // screen as the resize rule allows, with the title bar on the screen.
    void placeWithinScreen();
    bool m_centreWhenFramed = false;

    // The players' display: the board's numbers it shows red, and the calls
    // that hand it each change of the board (drawn all black, or coloured
    // from the register), of the panels, the card and the announcement.
    void connectDisplay();
    void displayBoardDrawn();
    void displayBoardColoured();
    void updateDisplay();
    void displayBingo();
    void repaintDisplayNow();
    QPointer<frmDisplay> m_display;
    QPointer<frmBingo> m_bingoMirrored;
    std::array<bool, 76> m_displayRed {};
};
