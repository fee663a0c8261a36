// SPDX-License-Identifier: GPL-3.0-or-later
#include "frmMain.h"

#include "accessibleComboBox.h"
#include "announce/announcement.h"
#include "autodraw/autoDraw.h"
#include "board/callerBoard.h"
#include "cards/cardChecks.h"
#include "controlArrayPlaces.h"
#include "display/displayFeed.h"
#include "mainWindowLayout.h"
#include "patterns/patternShow.h"
#include "shell/errors/runTimeError.h"
#include "shell/help/helpMenu.h"
#include "shell/widgets/colorBoxPad.h"
#include "shell/widgets/colorButtonPad.h"
#include "shell/widgets/colors.h"
#include "shell/widgets/fontFamilies.h"
#include "shell/widgets/richTextView.h"
#include "shell/widgets/twips.h"
#include "voice/callVoice.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QProxyStyle>
#include <QPushButton>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <cmath>
#include <map>

namespace {

// Lets the keyboard reach the menus as the callers know it: Alt alone
// selects the menu bar, the arrows and access keys go on from there.
class AltKeyMenuStyle : public QProxyStyle
{
public:
    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *returnData) const override
    {
        if (hint == QStyle::SH_MenuBar_AltKeyNavigation)
            return 1;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

RichTextView *makeBoardView(QWidget *parent, double points)
{
    auto *view = new RichTextView(parent);
    QFont f(FontFamilies::installed(QStringLiteral("Courier New")));
    f.setPointSizeF(points);
    f.setBold(true);
    view->setFont(f);
    return view;
}

} // namespace

frmMain::frmMain()
{
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QStringLiteral("Kalvex"));

    installAccessibleComboBoxes();

    buildControls();
    buildMenus();
    placeControls();
    makeParts();
    connectParts();

    resize(designSize());
}

frmMain::~frmMain()
{
    // A size typed into the font-size box and not yet applied is applied
    // when the box loses the focus, which it does as the window goes: the
    // board is not drawn again from a window half taken down.
    disconnect(iFontSize, nullptr, this, nullptr);
    disconnect(iFontSize, nullptr, m_board.get(), nullptr);
    stopWorkers();
    m_helpMenu->releaseHelpWindows();
    m_voice->releaseVoices();
}

void frmMain::stopWorkers()
{
    m_helpMenu->stopPrinting();
    m_display->endDisplayPreparation();
    m_helpMenu->endPrintPreparation();
}

void frmMain::buildControls()
{
    auto *client = new QWidget(this);
    client->setObjectName(QStringLiteral("client"));
    setCentralWidget(client);

    // Created in tab order, which is also the stacking order: Text1 comes
    // first, so Frame1 and the pattern card lie over it and hide it.
    Text1 = new QLineEdit(client);
    // Element 1 of each control array is a pad of one cell, drawn and worked
    // as its copies are.
    cButt[1] = ColorButtonElement(new ColorButtonPad({{QString(), QRect(), Colors::ButtonFace, QString()}}, client), 0);
    iFontSize = new QComboBox(client);
    // Editable through a line edit of its own rather than setEditable, which
    // would also build the drop-down list's window at once; the box builds
    // it when it first drops down.
    auto *sizeEntry = new QLineEdit(iFontSize);
    sizeEntry->setPalette(iFontSize->palette());
    iFontSize->setLineEdit(sizeEntry);
    iFontSize->setInsertPolicy(QComboBox::NoInsert);
    // A typed size stays as typed: "3" must not complete to "30".
    iFontSize->setCompleter(nullptr);
    iFontSize->addItems(
        {"20", "22", "24", "28", "30", "32", "34", "36", "38", "40", "42", "44", "46", "48", "50", "52"});
    cmdClear = new QPushButton(client);
    RTB2 = makeBoardView(client, MainWindowLayout::boardPoints);
    RTB1 = makeBoardView(client, MainWindowLayout::boardPoints);
    RTB3 = makeBoardView(client, MainWindowLayout::currentNumberPoints);
    RTB4 = makeBoardView(client, MainWindowLayout::pastNumbersPoints);
    Label1 = new QLabel(client);
    Label2 = new QLabel(client);

    Frame1 = new QFrame(client);
    Frame1->setFrameStyle(QFrame::NoFrame);
    Frame1->setAutoFillBackground(true);
    tDemo[1] = ColorBoxElement(
        new ColorBoxPad({{QRect(), Colors::Window, QString()}}, QFrame::Panel | QFrame::Sunken, 1, Frame1), 0);

    Frame2 = new QFrame(client);
    Frame2->setFrameStyle(QFrame::NoFrame);
    for (const auto &b : MainWindowLayout::patternButtons)
        cDemoButt[b.index] = new QPushButton(Frame2);

    RTB5 = makeBoardView(client, MainWindowLayout::buttonLettersPoints);
    cRandNum = new QPushButton(client);
    chkAutoCall = new QCheckBox(client);
    cboSec = new QComboBox(client);
    cboSec->addItems({"5", "6", "7", "8", "9", "10", "11", "12", "13", "14", "15", "16", "18", "20"});
    Label3 = new QLabel(client);
    lblAutoCall = new QLabel(client);
    chkMakeVoiceCall = new QCheckBox(client);
    Label4 = new QLabel(client);
    cPause = new QPushButton(client);
    cPause->setEnabled(false);
    cBingo = new QPushButton(client);
    lblCallCnt = new QLabel(client);

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(100);
    Timer2 = new QTimer(this);
    Timer2->setObjectName(QStringLiteral("Timer2"));
    Timer2->setInterval(1000);
}

void frmMain::buildMenus()
{
    auto *style = new AltKeyMenuStyle;
    style->setParent(menuBar());
    menuBar()->setStyle(style);

    mnuFile = menuBar()->addMenu(QStringLiteral("File"));
    mnuFile->setObjectName(QStringLiteral("mnuFile"));
    mnuSpeak = mnuFile->addAction(QStringLiteral("Voice Options"));
    mnuSpeak->setObjectName(QStringLiteral("mnuSpeak"));
    mnuShaddow = mnuFile->addAction(QStringLiteral("Shaddow Buttons"));
    mnuShaddow->setObjectName(QStringLiteral("mnuShaddow"));
    mnuShaddow->setCheckable(true);
    mnuShaddow->setChecked(true);
    mnuExit = mnuFile->addAction(QStringLiteral("E&xit"));
    mnuExit->setObjectName(QStringLiteral("mnuExit"));
    mnuPrintCards = new QAction(QStringLiteral("Print Cards..."), this);
    mnuPrintCards->setObjectName(QStringLiteral("mnuPrintCards"));
    mnuCheckCard = new QAction(QStringLiteral("Check Card..."), this);
    mnuCheckCard->setObjectName(QStringLiteral("mnuCheckCard"));
    // Ctrl+K types nothing into the entry box, whose keys stay its own. It
    // works from every window of the program (a modal box aside): on one
    // screen the players' display covers the desk and holds the keyboard.
    mnuCheckCard->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_K));
    mnuCheckCard->setShortcutContext(Qt::ApplicationShortcut);
    mnuDisplay = new QAction(QStringLiteral("Players' Display"), this);
    mnuDisplay->setObjectName(QStringLiteral("mnuDisplay"));
    mnuDisplay->setCheckable(true);
    mnuFile->insertAction(mnuExit, mnuPrintCards);
    mnuFile->insertAction(mnuExit, mnuCheckCard);
    mnuFile->insertAction(mnuExit, mnuDisplay);

    mnuHelp2 = menuBar()->addMenu(QStringLiteral("Help"));
    mnuHelp2->setObjectName(QStringLiteral("mnuHelp2"));
    mnuHelp = mnuHelp2->addAction(QStringLiteral("Help"));
    mnuHelp->setObjectName(QStringLiteral("mnuHelp"));
    mnuAbout = mnuHelp2->addAction(QStringLiteral("About"));
    mnuAbout->setObjectName(QStringLiteral("mnuAbout"));
}

void frmMain::placeControls()
{
    const std::map<QString, QWidget *> byName {
        {"Text1", Text1},
        {"cButt(1)", cButt[1].widget()},
        {"iFontSize", iFontSize},
        {"cmdClear", cmdClear},
        {"RTB2", RTB2},
        {"RTB1", RTB1},
        {"RTB3", RTB3},
        {"RTB4", RTB4},
        {"Label1", Label1},
        {"Label2", Label2},
        {"Frame1", Frame1},
        {"tDemo(1)", tDemo[1].widget()},
        {"Frame2", Frame2},
        {"RTB5", RTB5},
        {"cRandNum", cRandNum},
        {"chkAutoCall", chkAutoCall},
        {"cboSec", cboSec},
        {"Label3", Label3},
        {"lblAutoCall", lblAutoCall},
        {"chkMakeVoiceCall", chkMakeVoiceCall},
        {"Label4", Label4},
        {"cPause", cPause},
        {"cBingo", cBingo},
        {"lblCallCnt", lblCallCnt},
    };

    std::vector<std::pair<int, QWidget *>> tabOrder;
    for (const auto &c : MainWindowLayout::controls) {
        QWidget *w = byName.at(QString::fromLatin1(c.name));
        w->setObjectName(QString::fromLatin1(c.name));
        const QString caption = QString::fromLatin1(c.caption);
        if (auto *label = qobject_cast<QLabel *>(w)) {
            label->setText(caption);
        } else if (auto *button = qobject_cast<QAbstractButton *>(w)) {
            button->setText(caption);
        } else if (auto *buttons = qobject_cast<ColorButtonPad *>(w)) {
            buttons->setCaption(0, caption);
        } else if (auto *combo = qobject_cast<QComboBox *>(w)) {
            if (!caption.isEmpty())
                combo->setCurrentText(caption);
        }
        tabOrder.emplace_back(c.tabIndex, w);
    }
    for (const auto &b : MainWindowLayout::patternButtons) {
        QPushButton *w = cDemoButt[b.index];
        w->setObjectName(QStringLiteral("cDemoButt(%1)").arg(b.index));
        w->setText(QString::fromLatin1(b.caption));
        // Checked while its pattern is the chosen one, so a screen reader
        // says which is.
        w->setCheckable(true);
        tabOrder.emplace_back(b.tabIndex, w);
    }
    layOutControls();
    tDemo[1].widget()->setFocusPolicy(Qt::NoFocus);

    // What a screen reader calls the controls whose own text is not their name.
    Text1->setAccessibleName(QStringLiteral("Number entry"));
    iFontSize->setAccessibleName(Label4->text());
    cboSec->setAccessibleName(QStringLiteral("Auto Draw Every ... Seconds"));
    RTB1->setAccessibleName(QStringLiteral("Players' board letters"));
    RTB2->setAccessibleName(QStringLiteral("Players' board"));
    RTB3->setAccessibleName(QStringLiteral("Current number"));
    RTB4->setAccessibleName(QStringLiteral("Past numbers"));
    // Two buttons are captioned "Bingo": the description tells them apart.
    cDemoButt[1]->setAccessibleDescription(QStringLiteral("Winning pattern"));
    cBingo->setAccessibleDescription(QStringLiteral("Announce BINGO"));

    std::sort(tabOrder.begin(), tabOrder.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    QWidget *previous = nullptr;
    for (const auto &entry : tabOrder) {
        if (!(entry.second->focusPolicy() & Qt::TabFocus))
            continue;
        if (previous)
            setTabOrder(previous, entry.second);
        previous = entry.second;
    }
}

void frmMain::makeParts()
{
    // Each part sees only what it asks of the window.
    BoardHost &boardHost = *this;
    AutoDrawHost &autoDrawHost = *this;
    PatternHost &patternHost = *this;
    AnnouncementHost &announcementHost = *this;
    DisplayHost &displayHost = *this;
    CardChecksHost &cardChecksHost = *this;
    VoiceHost &voiceHost = *this;

    CallerBoardControls board;
    board.Text1 = Text1;
    board.cButt = &cButt;
    board.cButtCopies = &cButtCopies;
    board.iFontSize = iFontSize;
    board.cmdClear = cmdClear;
    board.cRandNum = cRandNum;
    board.RTB1 = RTB1;
    board.RTB2 = RTB2;
    board.RTB3 = RTB3;
    board.RTB4 = RTB4;
    board.RTB5 = RTB5;
    board.lblCallCnt = lblCallCnt;
    board.lastInTabOrder = cBingo;
    m_board = std::make_unique<CallerBoard>(board, boardHost);

    m_autoDraw = std::make_unique<AutoDraw>(AutoDrawControls {Text1, chkAutoCall, cboSec, cPause, lblAutoCall, Timer2},
                                            *m_board, autoDrawHost);
    m_patterns = std::make_unique<PatternShow>(
        PatternShowControls {Text1, &tDemo, &tDemoCopies, cDemoButt, Timer1, mnuShaddow}, *m_board, patternHost);
    m_announcement = std::make_unique<Announcement>(AnnouncementControls {cBingo, this}, announcementHost);
    m_display = std::make_unique<DisplayFeed>(DisplayFeedControls {Text1, mnuDisplay, this}, *m_board, *m_patterns,
                                              *m_announcement, displayHost);
    m_cards = std::make_unique<CardChecks>(CardChecksControls {mnuPrintCards, mnuCheckCard, this}, *m_board,
                                           *m_patterns, *m_display, cardChecksHost);
    m_helpMenu = std::make_unique<HelpMenu>(HelpMenuControls {mnuHelp, mnuAbout, this});
    m_voice
        = std::make_unique<CallVoice>(CallVoiceControls {Text1, chkMakeVoiceCall, mnuSpeak, this}, *m_board, voiceHost);
}

void frmMain::connectParts()
{
    connect(mnuExit, &QAction::triggered, this, &frmMain::mnuExit_Click);
    // What the players see follows the board, the card and the
    // announcement; a card being checked follows the board, and its check
    // shows on a display opened meanwhile (after the display's own handler
    // of the menu item has opened it).
    connect(m_board.get(), &CallerBoard::boardDrawn, m_display.get(), &DisplayFeed::displayBoardDrawn);
    connect(m_board.get(), &CallerBoard::boardColoured, m_display.get(), &DisplayFeed::displayBoardColoured);
    connect(m_board.get(), &CallerBoard::boardColoured, m_cards.get(), &CardChecks::recheckCard);
    connect(m_board.get(), &CallerBoard::callMade, m_voice.get(), &CallVoice::sayCall);
    connect(m_patterns.get(), &PatternShow::cardChanged, m_display.get(), &DisplayFeed::updateDisplay);
    connect(m_announcement.get(), &Announcement::announced, m_display.get(), &DisplayFeed::displayBingo);
    connect(mnuDisplay, &QAction::triggered, m_cards.get(), &CardChecks::showCheckOnDisplay);
    // The verdict is against the pattern chosen: a new choice checks again.
    for (size_t p = 1; p <= 21; ++p)
        connect(cDemoButt[p], &QPushButton::clicked, m_cards.get(), &CardChecks::recheckCard);
    connectSettings();
    // The font-size box and the seconds list keep their own keys.
    m_board->takeEntryKeys(cButt[1].widget());
    for (QAbstractButton *control : centralWidget()->findChildren<QAbstractButton *>())
        m_board->takeEntryKeys(control);
}

bool frmMain::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == centralWidget() && event->type() == QEvent::Paint) {
        centralWidget()->removeEventFilter(this);
        QTimer::singleShot(0, this, [this] {
            if (!m_ended)
                m_display->prepareDisplay();
        });
        QTimer::singleShot(0, this, [this] {
            if (!m_ended)
                m_helpMenu->preparePrinting();
        });
    }
    return QMainWindow::eventFilter(watched, event);
}

void frmMain::Form_Load()
{
    Err::Clear();
    [&] {
        placeWithinScreen();
        // A frame the window system adds once the window is shown makes the
        // outer size larger: the window is placed again, once, with it.
        m_centreWhenFramed = true;

        cboSec->setCurrentText(QStringLiteral("10"));
        m_voice->loadVoice();
    }();
    if (Err::Number() != 0)
        ShowRunTimeError();
}

void frmMain::emptyDisplays()
{
    lblAutoCall->setText(QString());
    for (RichTextView *view : {RTB1, RTB2, RTB3, RTB4, RTB5})
        view->setText(QString());
}

void frmMain::centreOnceFramed()
{
    if (!m_centreWhenFramed || !isVisible() || frameGeometry().size() == size())
        return;
    m_centreWhenFramed = false;
    // After the event: while the window is being shown, the window system
    // has yet to take the place it was given first.
    QMetaObject::invokeMethod(
        this, [this] { placeWithinScreen(); }, Qt::QueuedConnection);
}

void frmMain::repaintNow()
{
    QCoreApplication::sendPostedEvents(this, QEvent::UpdateRequest);
    m_display->repaintDisplayNow();
}

int frmMain::menuBarHeight() const
{
    // The height the main window's layout gives the menu bar at this width,
    // known before the layout has placed it.
    const int height = menuBar()->heightForWidth(width());
    return height >= 0 ? height : menuBar()->sizeHint().height();
}

void frmMain::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    Form_Resize();
    centreOnceFramed();
}

void frmMain::moveEvent(QMoveEvent *event)
{
    QMainWindow::moveEvent(event);
    centreOnceFramed();
}

void frmMain::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // Once the window's first frame is painted, the players' display is
    // made ready off the GUI thread.
    centralWidget()->installEventFilter(this);
    // The layout scale follows the window to another screen.
    connect(windowHandle(), &QWindow::screenChanged, this, &frmMain::scaleToScreen, Qt::UniqueConnection);
    centreOnceFramed();
}

void frmMain::closeEvent(QCloseEvent *event)
{
    event->accept();
    if (!m_ended)
        Form_Unload();
}

void frmMain::Form_Unload()
{
    m_helpMenu->closeHelpWindows();
    m_voice->closeVoiceWindow();
    End();
}

void frmMain::mnuExit_Click()
{
    End();
}

void frmMain::End()
{
    emit ending();
    // Ends at once: every window goes, and no further event of this window
    // runs, so the closing step is not run again by the windows going away.
    m_ended = true;
    for (QWidget *w : QApplication::topLevelWidgets())
        w->hide();
    stopWorkers();
    m_voice->releaseVoices();
    QCoreApplication::exit(0);
}

void frmMain::BuildButts()
{
    m_board->BuildButts();
}

void frmMain::DrawBoards()
{
    m_board->DrawBoards();
}

void frmMain::EditBoard()
{
    m_board->EditBoard();
}

void frmMain::iFontSize_Click()
{
    m_board->iFontSize_Click();
}

void frmMain::iFontSize_KeyPress(qint16 &KeyAscii)
{
    m_board->iFontSize_KeyPress(KeyAscii);
}

void frmMain::cButt_Click(qint16 Index)
{
    m_board->cButt_Click(Index);
}

void frmMain::cRandNum_Click()
{
    m_board->cRandNum_Click();
}

void frmMain::Text1_KeyPress(qint16 &KeyAscii)
{
    m_board->Text1_KeyPress(KeyAscii);
}

void frmMain::cmdClear_Click()
{
    m_board->cmdClear_Click();
}

void frmMain::editLastPress(qint16 iButt)
{
    m_board->editLastPress(iButt);
}

void frmMain::BuildDemo()
{
    m_patterns->BuildDemo();
}

void frmMain::cDemoButt_Click(qint16 Index)
{
    m_patterns->cDemoButt_Click(Index);
}

void frmMain::tDemo_Click(qint16 Index)
{
    m_patterns->tDemo_Click(Index);
}

void frmMain::Timer1_Timer()
{
    m_patterns->Timer1_Timer();
}

void frmMain::chkAutoCall_Click()
{
    m_autoDraw->chkAutoCall_Click();
}

void frmMain::Timer2_Timer()
{
    m_autoDraw->Timer2_Timer();
}

void frmMain::cPause_Click()
{
    m_autoDraw->cPause_Click();
}

void frmMain::cBingo_Click()
{
    m_announcement->cBingo_Click();
}

void frmMain::SpeakCall(QString &Text)
{
    m_voice->SpeakCall(Text);
}

void frmMain::V_EndStream(int StreamNumber)
{
    m_voice->V_EndStream(StreamNumber);
}

void frmMain::mnuSpeak_Click()
{
    m_voice->mnuSpeak_Click();
}

void frmMain::chkMakeVoiceCall_Click()
{
    m_voice->chkMakeVoiceCall_Click();
}

void frmMain::mnuHelp_Click()
{
    m_helpMenu->mnuHelp_Click();
}

void frmMain::mnuAbout_Click()
{
    m_helpMenu->mnuAbout_Click();
}

void frmMain::mnuDisplay_Click()
{
    m_display->mnuDisplay_Click();
}

void frmMain::mnuPrintCards_Click()
{
    m_cards->mnuPrintCards_Click();
}

void frmMain::mnuCheckCard_Click()
{
    m_cards->mnuCheckCard_Click();
}

void frmMain::focusAfterOperation()
{
    m_autoDraw->focusAfterOperation();
}

std::vector<QRect> frmMain::numberButtonPlaces() const
{
    return ControlArrayPlaces::numberButtons(m_layoutScale);
}

std::vector<QRect> frmMain::cardCellPlaces() const
{
    return ControlArrayPlaces::cardCells(m_layoutScale);
}

void frmMain::fitBoards()
{
    Form_Resize();
}

void frmMain::pauseAutoDraw()
{
    m_autoDraw->pauseAutoDraw();
}

void frmMain::pauseOrResumeAutoDraw()
{
    m_autoDraw->pauseOrResumeAutoDraw();
}

void frmMain::switchOffAutoDraw()
{
    m_autoDraw->switchOffAutoDraw();
}

void frmMain::reapplyPattern()
{
    m_patterns->reapplyPattern();
}

bool frmMain::voiceHoldsTheDraw() const
{
    return m_voice->voiceHoldsTheDraw();
}

bool frmMain::autoDrawing() const
{
    return m_autoDraw->drawing();
}

bool frmMain::checkTakesKey(QKeyEvent *event)
{
    return m_cards->checkTakesKey(event);
}
