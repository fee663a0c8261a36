// SPDX-License-Identifier: GPL-3.0-or-later
// The caller board's handlers: building the buttons, drawing and colouring
// the players' board, calling and un-calling, the random draw, the keyboard
// entry and clearing the board.
#include "callerBoard.h"

#include "boardHost.h"
#include "boardLetters.h"
#include "boardMarks.h"
#include "boardText.h"
#include "callRegister.h"
#include "callRules.h"
#include "randomDraw.h"
#include "shell/errors/messageBox.h"
#include "shell/widgets/colorButtonPad.h"
#include "shell/widgets/colors.h"
#include "shell/widgets/fontFamilies.h"
#include "shell/widgets/keyCodes.h"
#include "shell/widgets/richTextView.h"
#include "typedEntry.h"

#include <QAbstractTextDocumentLayout>
#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTextDocument>

#include <cmath>

namespace {

void focusEntry(QLineEdit *entry)
{
    entry->clear();
    entry->setFocus();
}

// The key a key press types, as its character code; 0 for keys that type
// nothing (arrows, function keys), which the handlers never see.
qint16 keyAscii(const QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        return KeyCode::Enter;
    const QString text = event->text();
    if (text.isEmpty() || text.at(0).unicode() < 32)
        return 0;
    return qint16(text.at(0).unicode());
}

} // namespace

CallerBoard::CallerBoard(const CallerBoardControls &controls, BoardHost &host)
    : CallerBoardControls(controls)
    , m_host(host)
{
    connectControls();
}

void CallerBoard::connectControls()
{
    connect((*cButt)[1].pad(), &ColorButtonPad::clicked, this, [this] { cButt_Click(1); });
    connect(iFontSize, &QComboBox::activated, this, [this] { iFontSize_Click(); });
    connect(cmdClear, &QPushButton::clicked, this, &CallerBoard::cmdClear_Click);
    connect(cRandNum, &QPushButton::clicked, this, &CallerBoard::cRandNum_Click);
    // The rows wrap anew whenever the board's width or size changes. The
    // letters follow once the layout is done, not from inside it.
    connect(RTB2->document()->documentLayout(), &QAbstractTextDocumentLayout::documentSizeChanged, this,
            &CallerBoard::levelBoardLetters, Qt::QueuedConnection);
    BoardLetters::scrollTogether(RTB1, RTB2);
    Text1->installEventFilter(this);
    // The box is never seen, so an undo in it could only bring back, out of
    // sight, a number already called or dropped. It keeps no history, which
    // also keeps its memory flat however many keys it takes; setText forgets
    // the history and does not report a change when the text is the same.
    connect(Text1, &QLineEdit::textChanged, this, [this] {
        if (!Text1->isUndoAvailable() && !Text1->isRedoAvailable())
            return;
        const int cursor = Text1->cursorPosition();
        Text1->setText(Text1->text());
        Text1->setCursorPosition(cursor);
    });
    // The window system hands the keys to the combo box, which has the
    // focus and passes them on to its line edit directly; they are seen here.
    iFontSize->installEventFilter(this);
}

bool CallerBoard::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    auto *key = static_cast<QKeyEvent *>(event);
    if (entryKeyElsewhere(watched, key))
        return true;
    qint16 ascii = keyAscii(key);
    if (ascii == 0)
        return false;
    if (watched == Text1) {
        Text1_KeyPress(ascii);
        return ascii == 0;
    }
    if (watched == iFontSize) {
        iFontSize_KeyPress(ascii);
        return ascii == 0;
    }
    return false;
}

void CallerBoard::BuildButts()
{
    const ColorButtonElement &first = (*cButt)[1];
    QWidget *container = first.widget()->parentWidget();
    // A screen reader says each number with its letter.
    const auto nameOf = [](qint16 n) { return CallRules::columnLetter(n) + QLatin1Char(' ') + QString::number(n); };
    first.pad()->setCellName(0, nameOf(1));
    // The copies share the first button's size, font, colour and container,
    // and are drawn as one widget: 74 widgets of their own would cost the
    // start-up more than the rest of the board.
    const std::vector<QRect> places = m_host.numberButtonPlaces();
    std::vector<ColorButtonPad::Cell> copies;
    for (qint16 n = 2; n <= 75; ++n)
        copies.push_back({QString::number(n), places[size_t(n - 2)], first.BackColor(), nameOf(n)});
    auto *copiesPad = new ColorButtonPad(std::move(copies), container);
    *cButtCopies = copiesPad;
    copiesPad->setObjectName(QStringLiteral("cButtCopies"));
    copiesPad->setFont(first.widget()->font());
    // The copies' rectangle takes in the first button; that button stays on
    // top and takes its own clicks.
    copiesPad->stackUnder(first.widget());
    // The copies join the tab order at its end, after the Bingo button.
    QWidget::setTabOrder(lastInTabOrder, copiesPad);
    copiesPad->show();
    takeEntryKeys(copiesPad);
    connect(copiesPad, &ColorButtonPad::clicked, this, [this](int index) { cButt_Click(qint16(index + 2)); });
    for (qint16 n = 2; n <= 75; ++n)
        (*cButt)[size_t(n)] = ColorButtonElement(copiesPad, n - 2);
}

void CallerBoard::DrawBoards()
{
    const double size = m_host.layoutScale().points(BoardText::drawnFontSize(iFontSize->currentText()));

    RTB1->setText(QString());
    RTB2->setText(QString());
    RTB5->setText(QString());

    RTB1->setText(BoardText::bigLetters());
    RTB1->setFontSize(size);
    RTB1->setSelStart(0);
    RTB1->setSelLength(int(RTB1->Text().size()));
    RTB1->setSelAlignment(RichTextView::Centre);
    RTB1->setSelColor(Colors::Blue);

    RTB2->setFontName(FontFamilies::installed(QStringLiteral("Courier New")));
    RTB2->setFontSize(size);
    RTB2->setFontBold(true);
    // A row wraps between its cells only, never inside a number.
    RTB2->setWordWrapMode(QTextOption::WordWrap);
    RTB2->setText(BoardText::numbers());
    levelBoardLetters();

    RTB5->setText(BoardText::smallLetters());
    RTB5->setSelStart(0);
    RTB5->setSelLength(int(RTB5->Text().size()));
    RTB5->setFontSize(m_host.layoutScale().points(17));
    RTB5->setSelAlignment(RichTextView::Centre);
    RTB5->setSelColor(Colors::Blue);
    // The letters column takes the width its letters need at this size.
    m_host.fitBoards();
    emit boardDrawn();
}

void CallerBoard::levelBoardLetters()
{
    BoardLetters::levelWithRows(RTB1, RTB2);
}

void CallerBoard::EditBoard()
{
    // Only the cells whose colour changed are recoloured, in one edit: the
    // board is laid out once and repaints only their places. A new text has
    // all its cells coloured afresh.
    const bool newText = m_boardColoursText != RTB2->textGeneration();
    RTB2->beginBatch();
    for (int n = 1; n <= 75; ++n) {
        const quint32 colour = BoardMarks::boardColour(m_register, n);
        if (!newText && m_boardColours[size_t(n)] == colour)
            continue;
        RTB2->setSelStart(BoardText::cellPosition(n));
        RTB2->setSelLength(BoardText::cellWidth);
        RTB2->setSelColor(colour);
        m_boardColours[size_t(n)] = colour;
    }
    RTB2->endBatch();
    m_boardColoursText = RTB2->textGeneration();
    // The caret is parked at the top without scrolling the board there: rows
    // scrolled into view stay in view as they are coloured.
    const int scrolled = RTB2->verticalScrollBar()->value();
    RTB1->setSelStart(1);
    RTB2->setSelStart(1);
    RTB2->verticalScrollBar()->setValue(scrolled);
    emit boardColoured();
}

void CallerBoard::iFontSize_Click()
{
    DrawBoards();
    EditBoard();
    focusEntry(Text1);
}

void CallerBoard::iFontSize_KeyPress(qint16 &KeyAscii)
{
    if (KeyAscii != KeyCode::Enter)
        return;
    KeyAscii = 0;
    if (const auto size = BoardText::enteredFontSize(iFontSize->currentText())) {
        if (*size != iFontSize->currentText())
            iFontSize->setCurrentText(*size);
        DrawBoards();
        EditBoard();
    }
    focusEntry(Text1);
}

void CallerBoard::cButt_Click(qint16 Index)
{
    const qint16 n = Index;
    if (!BoardMarks::marked(m_register, n)) {
        m_register.BallCount = CallRules::countedOne(m_register.BallCount);
        lblCallCnt->setText(QStringLiteral("Balls Called: ") + QString::number(m_register.BallCount));
        lblCallCnt->adjustSize();
        setCalled(n, true);
        CallRules::orderCall(m_register.CallOrder, n);
        editLastPress(n);
        // Last, so the players' display is rendered once with the whole call.
        EditBoard();
        // Everything the players see is on screen before the call is spoken.
        m_host.repaintNow();
        emit callMade(n);
    } else {
        const auto answer
            = MessageBox::show(QStringLiteral("Clearing button,\r\nAre you sure?"), QMessageBox::Yes | QMessageBox::No,
                               QMessageBox::NoIcon, QStringLiteral("Clear Board"));
        // Yes takes off whatever darkens the button, a call or the
        // pattern's shading, and puts the number back in the draw.
        if (answer == QMessageBox::Yes) {
            setCalled(n, false);
            setShaded(n, false);
            CallRules::orderUncall(m_register.CallOrder, n);
            EditBoard();
        }
    }

    Text1->clear();
    m_host.focusAfterOperation();
}

void CallerBoard::setCalled(qint16 n, bool called)
{
    m_register.Called[size_t(n)] = called ? 1 : 0;
    showMarks(n);
}

void CallerBoard::setShaded(qint16 n, bool shaded)
{
    m_register.Shaded[size_t(n)] = shaded ? 1 : 0;
    showMarks(n);
}

void CallerBoard::setShading(const std::array<bool, 76> &shaded)
{
    bool changed = false;
    for (qint16 n = 1; n <= 75; ++n) {
        if ((m_register.Shaded[size_t(n)] == 1) != shaded[size_t(n)]) {
            setShaded(n, shaded[size_t(n)]);
            changed = true;
        }
    }
    // The players' boards grey the numbers out of play at once, and bring
    // back those the last shading took out.
    if (changed)
        EditBoard();
}

void CallerBoard::showMarks(qint16 n)
{
    // A flag never changes without its button: the buttons mirror the flags.
    ColorButtonElement &button = (*cButt)[size_t(n)];
    button.setBackColor(BoardMarks::buttonColour(m_register, n));
    button.setAccessibleState(BoardMarks::checked(m_register, n), BoardMarks::description(m_register, n));
}

void CallerBoard::editLastPress(qint16 iButt)
{
    const qint16 n = iButt;
    RTB3->setText(CallRules::currentNumberText(n));
    RTB3->setSelStart(0);
    RTB3->setSelLength(int(RTB3->Text().size()));
    RTB3->setSelAlignment(RichTextView::Centre);
    RTB3->setSelColor(Colors::Red);

    CallRules::recordCall(m_register.LastCalls, n);

    RTB4->setText(CallRules::pastNumbersText(m_register.LastCalls));
    RTB4->setSelStart(0);
    RTB4->setSelLength(int(RTB4->Text().size()));
    RTB4->setSelColor(Colors::Black);
    RTB4->setSelStart(0);
}

void CallerBoard::cRandNum_Click()
{
    const std::vector<qint16> pool = RandomDraw::pool(m_register);
    if (pool.empty()) {
        MessageBox::show(QStringLiteral("Full Board...."));
        // Drawing stops on a full board, as if the caller cleared the box,
        // rather than starting again and repeating the message every draw.
        m_host.switchOffAutoDraw();
        return;
    }

    auto generator = RandomDraw::freshGenerator();
    cButt_Click(RandomDraw::pick(pool, generator));
}

void CallerBoard::Text1_KeyPress(qint16 &KeyAscii)
{
    switch (KeyAscii) {
    case KeyCode::Enter: {
        KeyAscii = 0;
        const QString typed = Text1->text();
        Text1->clear();
        if (const auto number = TypedEntry::calledNumber(typed))
            cButt_Click(qint16(*number));
        Text1->clear();
        break;
    }
    case 'R':
    case 'r':
        KeyAscii = 0;
        Text1->clear();
        cRandNum_Click();
        break;
    case 'P':
    case 'p':
        KeyAscii = 0;
        Text1->clear();
        m_host.pauseOrResumeAutoDraw();
        break;
    default:
        break;
    }
}

void CallerBoard::takeEntryKeys(QWidget *control)
{
    control->installEventFilter(this);
    m_entryKeysFrom.insert(control);
}

bool CallerBoard::entryKeyElsewhere(QObject *watched, const QKeyEvent *key)
{
    if (!m_entryKeysFrom.contains(watched))
        return false;
    // Alt+P and the menus' keys are shortcuts, not typing.
    if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    if (key->key() == Qt::Key_Backspace) {
        Text1->backspace();
        return true;
    }
    const QString typed = key->text();
    if (typed.size() != 1)
        return false;
    switch (TypedEntry::keyElsewhere(typed.at(0))) {
    case TypedEntry::KeyElsewhere::Type:
        // The Enter after the number then calls it.
        Text1->setFocus(Qt::OtherFocusReason);
        Text1->insert(typed);
        return true;
    case TypedEntry::KeyElsewhere::Handle: {
        qint16 ascii = qint16(typed.at(0).unicode());
        Text1_KeyPress(ascii);
        return true;
    }
    case TypedEntry::KeyElsewhere::Button:
        break;
    }
    return false;
}

void CallerBoard::cmdClear_Click()
{
    m_host.pauseAutoDraw();

    const auto answer
        = MessageBox::show(QStringLiteral("Clearing board,\r\nAre you sure?"), QMessageBox::Yes | QMessageBox::No,
                           QMessageBox::NoIcon, QStringLiteral("Clear Board"));
    if (answer == QMessageBox::Yes) {
        for (RichTextView *view : {RTB1, RTB2, RTB3, RTB4})
            view->setText(QString());
        for (int slot = 1; slot <= 5; ++slot)
            m_register.LastCalls[slot] = 0;
        m_register.CallOrder.clear();
        for (qint16 n = 1; n <= 75; ++n) {
            setCalled(n, false);
            setShaded(n, false);
        }
        DrawBoards();
        lblCallCnt->setText(QStringLiteral("Balls Called: 0"));
        lblCallCnt->adjustSize();
        m_register.BallCount = 0;
        // The pattern's shading comes back for the new game.
        m_host.reapplyPattern();
        EditBoard();
    }
    focusEntry(Text1);
}
