// SPDX-License-Identifier: GPL-3.0-or-later
#include "kalvexFixture.h"
#include "testHooks.h"

#include "board/boardMarks.h"
#include "board/boardText.h"
#include "cards/cardPrinting.h"
#include "printing/printLoader.h"
#include "recordingVoice.h"
#include "shell/errors/messageBox.h"
#include "shell/help/helpPrinting.h"
#include "shell/mainwindow/frmMain.h"
#include "shell/startup/modMain.h"
#include "shell/widgets/colors.h"
#include "shell/widgets/richTextView.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QTextCursor>

#include <algorithm>

KalvexFixture::KalvexFixture()
{
    RecordingVoice::install();
    // The printing code is linked in: tests do not load the module.
    TestHooks::setPrintHelpEntry(&HelpPrinting::print);
    TestHooks::setPrintCardsEntry(&CardPrinting::print);
    TestHooks::clearShownMessageBoxes();
}

KalvexFixture::~KalvexFixture()
{
    finish();
    TestHooks::resetVoiceFactory();
}

frmMain *KalvexFixture::start()
{
    // A window started before goes first, with the workers it began after
    // its first frame: left alive, they would outlive the application.
    finish();
    m_form = modMain::Main();
    m_form->activateWindow();
    if (!waitForActive(m_form))
        qWarning("the main window did not become active");
    return m_form;
}

bool KalvexFixture::waitForActive(QWidget *window)
{
    // A Wayland client cannot activate a window itself (the toolkit says
    // so, and QTest::qWaitForWindowActive then waits for exposure alone):
    // the compositor activates a window it maps. Its answer is what counts
    // on every platform (QWidget::isActiveWindow() says yes before it).
    return QTest::qWaitForWindowExposed(window)
        && QTest::qWaitFor([window] { return QApplication::activeWindow() == window; });
}

bool KalvexFixture::waitForPrints()
{
    return QTest::qWaitFor([] { return !PrintLoader::printing(); }, 120000);
}

QString KalvexFixture::settingsFile() const
{
    return modMain::settingsFile();
}

void KalvexFixture::finish()
{
    delete m_form;
    m_form = nullptr;
}

namespace {

QWidget *focused()
{
    if (QWidget *menu = QApplication::activePopupWidget())
        return menu;
    QWidget *w = QApplication::focusWidget();
    if (!w)
        qWarning("no widget has the keyboard focus");
    return w;
}

} // namespace

void KalvexFixture::type(const QString &text)
{
    if (QWidget *w = focused())
        QTest::keyClicks(w, text);
}

void KalvexFixture::pressKey(int key, Qt::KeyboardModifiers modifiers)
{
    if (QWidget *w = focused())
        QTest::keyClick(w, Qt::Key(key), modifiers);
}

void KalvexFixture::typeAndEnter(const QString &text)
{
    type(text);
    pressKey(Qt::Key_Return);
}

void KalvexFixture::call(int n)
{
    clickElement(ui(m_form)->cButt[size_t(n)]);
}

void KalvexFixture::clickFontSizeBox()
{
    QTest::mouseClick(ui(m_form)->iFontSize->lineEdit(), Qt::LeftButton);
    pressKey(Qt::Key_A, Qt::ControlModifier);
}

void KalvexFixture::answerNext(QMessageBox::StandardButton answer)
{
    TestHooks::queueMessageBoxAnswer(answer);
}

QColor KalvexFixture::boardColor(int n) const
{
    // The document holds one character per line break, the board's
    // positions two; the colour is read at the cell's last digit.
    const int documentPosition = BoardText::cellPosition(n) - 2 * ((n - 1) / 15);
    QTextCursor c(ui(m_form)->RTB2->document());
    c.setPosition(documentPosition + 3);
    return c.charFormat().foreground().color();
}

QList<int> KalvexFixture::redNumbers() const
{
    QList<int> red;
    for (int n = 1; n <= 75; ++n) {
        if (boardColor(n) == QColor(Qt::red))
            red << n;
    }
    return red;
}

int KalvexFixture::markedCount() const
{
    return int(std::count(callRegister(m_form).Called.begin() + 1, callRegister(m_form).Called.end(), qint16(1)));
}

void KalvexFixture::verifyFocusBackInEmptyEntry() const
{
    QCOMPARE(QApplication::focusWidget(), ui(m_form)->Text1);
    QCOMPARE(ui(m_form)->Text1->text(), QString());
}

void KalvexFixture::verifyButtonsMirrorFlags() const
{
    for (int n = 1; n <= 75; ++n)
        QCOMPARE(ui(m_form)->cButt[size_t(n)].BackColor(), BoardMarks::buttonColour(callRegister(m_form), n));
}
