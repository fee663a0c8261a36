// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's size and place: the layout scale chosen for its screen,
// the controls laid out at it, the place within the screen and the resize
// rule.
#include "frmMain.h"

#include "board/boardLetters.h"
#include "board/callRules.h"
#include "controlArrayPlaces.h"
#include "layoutFit.h"
#include "mainWindowLayout.h"
#include "shell/widgets/colorBoxPad.h"
#include "shell/widgets/colorButtonPad.h"
#include "shell/widgets/dialogFont.h"
#include "shell/widgets/richTextView.h"
#include "shell/widgets/screenCentre.h"
#include "shell/widgets/textFit.h"

#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QWindow>

#include <algorithm>

namespace Layout = MainWindowLayout;

QSize frmMain::designSize() const
{
    return QSize(m_layoutScale.toPixels(Layout::clientWidth),
                 m_layoutScale.toPixels(Layout::clientHeight) + menuBarHeight());
}

void frmMain::placeWithinScreen()
{
    scaleToScreen();
    // The smallest window the resize rule keeps.
    const QSize minimum(m_layoutScale.toPixelsAbove(Layout::minimumWidth - Layout::nonClientWidth),
                        m_layoutScale.toPixelsAbove(Layout::minimumHeight - Layout::nonClientHeight) + menuBarHeight());
    placeOnScreen(this, designSize(), minimum);
}

void frmMain::scaleToScreen()
{
    // The design size in pixels at factor 1; the menu bar, whose margins do
    // not shrink with its font, is taken at its height now, grown back.
    const double now = m_layoutScale.factor();
    const QSize design(Twips::toPixels(Layout::clientWidth),
                       Twips::toPixels(Layout::clientHeight) + qRound(menuBarHeight() / now));
    const double factor
        = LayoutFit::factor(screen()->availableGeometry().size(), frameGeometry().size() - size(), design);
    if (factor == now)
        return;
    applyLayoutScale(factor);
}

void frmMain::applyLayoutScale(double factor)
{
    m_layoutScale.setFactor(factor);

    // The dialog text shrinks with the layout down to the readable size.
    QFont font = dialogFont();
    const double readable = TextFit::pointsForCapHeight(font, LayoutFit::smallestCapPixels, this);
    font.setPointSizeF(std::max(m_layoutScale.points(font.pointSizeF()), std::min(font.pointSizeF(), readable)));
    setFont(font);
    RTB1->setFontSize(m_layoutScale.points(Layout::boardPoints));
    RTB2->setFontSize(m_layoutScale.points(Layout::boardPoints));
    RTB5->setFontSize(m_layoutScale.points(Layout::buttonLettersPoints));
    layOutControls();
    if (cButtCopies) {
        cButtCopies->setFont(cButt[1].widget()->font());
        cButtCopies->setCellGeometries(ControlArrayPlaces::numberButtons(m_layoutScale));
    }
    if (tDemoCopies)
        tDemoCopies->setCellGeometries(ControlArrayPlaces::cardCells(m_layoutScale));
    // The boards drawn at the new size, with their colours.
    if (!RTB2->document()->isEmpty()) {
        DrawBoards();
        EditBoard();
    }
    if (!(windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)))
        resize(designSize());
    Form_Resize();
}

void frmMain::layOutControls()
{
    for (const auto &c : Layout::controls) {
        auto *w = centralWidget()->findChild<QWidget *>(QString::fromLatin1(c.name));
        // A control inside a frame is placed from the frame's top left.
        const QWidget *holder = w->parentWidget();
        if (holder == centralWidget()) {
            w->setGeometry(m_layoutScale.rect(c.left, c.top, c.width, c.height));
        } else {
            const Layout::Control &frame = Layout::control(holder->objectName().toStdString());
            w->setGeometry(m_layoutScale.rectWithin(frame.left, frame.top, c.left, c.top, c.width, c.height));
        }
        // Labels size themselves to their text.
        if (auto *label = qobject_cast<QLabel *>(w))
            label->adjustSize();
    }
    const Layout::Control &frame = Layout::control("Frame2");
    for (const auto &b : Layout::patternButtons)
        cDemoButt[b.index]->setGeometry(
            m_layoutScale.rectWithin(frame.left, frame.top, b.left, b.top, b.width, Layout::patternButtonHeight));
    makeRoomForText();
    fitPanelFonts();
}

void frmMain::fitPanelFonts()
{
    QStringList numbers;
    for (int n = 1; n <= 75; ++n)
        numbers << CallRules::currentNumberText(n);
    RTB3->setFontSize(TextFit::points(RTB3->font(), m_layoutScale.points(Layout::currentNumberPoints), numbers,
                                      TextFit::room(RTB3), 1, RTB3));
    // The past numbers wrap two to a line, on two lines.
    QStringList pairs;
    for (int n = 1; n <= 75; ++n)
        pairs << CallRules::pastEntry(n) + QLatin1Char(' ') + CallRules::currentNumberText(n);
    RTB4->setFontSize(TextFit::points(RTB4->font(), m_layoutScale.points(Layout::pastNumbersPoints), pairs,
                                      TextFit::room(RTB4), 2, RTB4));
}

void frmMain::Form_Resize()
{
    if (isMinimized())
        return;
    // The client area is the window's own size below the menu bar; the
    // central widget may not have been given its new size yet.
    const int clientWidth = width();
    const int clientHeight = height() - menuBarHeight();
    float outerWidth = float(m_layoutScale.fromPixels(clientWidth) + Layout::nonClientWidth);
    float outerHeight = float(m_layoutScale.fromPixels(clientHeight) + Layout::nonClientHeight);
    // A maximised or full-screen window cannot change its size: below the
    // minimum its board follows the size it has.
    const bool sizable = !(windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen));
    bool snap = false;
    if (sizable && outerWidth < Layout::minimumWidth) {
        outerWidth = Layout::minimumWidth;
        snap = true;
    }
    if (sizable && outerHeight < Layout::minimumHeight) {
        outerHeight = Layout::minimumHeight;
        snap = true;
    }
    // Whole pixels at or above the size, so the size reported back passes
    // the rule and nothing snaps again.
    if (snap)
        resize(m_layoutScale.toPixelsAbove(outerWidth - Layout::nonClientWidth),
               m_layoutScale.toPixelsAbove(outerHeight - Layout::nonClientHeight) + menuBarHeight());

    const int boardHeight = m_layoutScale.toPixels(outerHeight - Layout::boardHeightAllowance);
    const int boardWidth = m_layoutScale.toPixels(outerWidth - Layout::boardWidthAllowance);
    // The letters column is as wide as its letters need at the board's
    // size, never narrower than designed; the board gives up as much on its
    // left and keeps its right edge.
    const Layout::Control &letters = Layout::control("RTB1");
    const Layout::Control &rows = Layout::control("RTB2");
    const int designed = m_layoutScale.toPixels(letters.width);
    const int widened = std::max(0, BoardLetters::columnWidth(RTB1) - designed);
    RTB1->resize(designed + widened, boardHeight);
    RTB2->setGeometry(m_layoutScale.toPixels(rows.left) + widened, m_layoutScale.toPixels(rows.top),
                      boardWidth - widened, boardHeight);
    RTB1->setSelStart(0);
    RTB2->setSelStart(0);
}
