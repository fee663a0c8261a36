// The bingo announcement: the Bingo button holds (or resumes) automatic
// drawing and lays the flashing word over the whole main window.
#include "shell/mainwindow/frmMain.h"

#include "frmBingo.h"
#include "shell/widgets/colors.h"
#include "shell/widgets/richTextView.h"
#include "shell/widgets/secondaryWindow.h"

#include <QPushButton>

void frmMain::connectAnnounce()
{
    connect(cBingo, &QPushButton::clicked, this, &frmMain::cBingo_Click);
}

void frmMain::cBingo_Click()
{
    // The Pause button's action: a running draw pauses, a paused one resumes.
    if (cPause->isEnabled())
        cPause_Click();

    const auto create = [this] {
        auto *window = new frmBingo(BingoFlashState, this);
        // The caller types the next number as soon as the word is gone.
        connect(window, &frmBingo::closed, this, &frmMain::focusAfterOperation);
        return window;
    };
    if (!m_bingo)
        m_bingo = create();
    frmBingo *bingo = m_bingo.data();
    bingo->Form_Load();
    // Having no frame, it covers the main window's outer rectangle exactly,
    // wherever the main window is and whatever its size.
    bingo->setGeometry(frameGeometry());

    RichTextView *view = bingo->RTB1;
    view->setBackColor(Colors::ButtonFace);
    view->setText(QStringLiteral("\r\nBINGO"));
    view->setSelStart(2);
    view->setSelLength(int(view->Text().size()));
    view->setSelFontSize(BingoFlash::openingPoints);
    view->setSelAlignment(2);
    view->setSelColor(BingoFlash::openingColor);
    view->setSelStart(0);

    showSecondaryWindow(m_bingo, create);
    displayBingo();
}

frmBingo *frmMain::bingoWindow() const
{
    return m_bingo.data();
}
