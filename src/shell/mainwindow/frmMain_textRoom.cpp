// SPDX-License-Identifier: GPL-3.0-or-later
// Room for the desk's texts where the layout is smaller than its design.
// The dialog text never shrinks below the readable size, so below the
// factor where it stops shrinking the controls' scaled places are too
// small for it: the desk's row of controls then widens each control to
// its text and moves the ones after it along (Pause and Bingo keep to the
// right edge), the row's controls take the height between the number
// buttons and the board, the pattern buttons' columns widen into the gap
// before them and the past numbers' right edge, and the panels' headings
// stand just above their panels.
#include "frmMain.h"

#include "mainWindowLayout.h"
#include "shell/widgets/richTextView.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QStyleOption>

#include <algorithm>

namespace Layout = MainWindowLayout;

namespace {

// Where a control draws its text, as its style draws it at its size now.
QRect textRoom(QWidget *w)
{
    if (auto *box = qobject_cast<QCheckBox *>(w)) {
        QStyleOptionButton o;
        o.initFrom(box);
        o.text = box->text();
        return box->style()->subElementRect(QStyle::SE_CheckBoxContents, &o, box);
    }
    if (auto *button = qobject_cast<QPushButton *>(w)) {
        QStyleOptionButton o;
        o.initFrom(button);
        return button->style()->subElementRect(QStyle::SE_PushButtonContents, &o, button);
    }
    if (auto *combo = qobject_cast<QComboBox *>(w)) {
        QStyleOptionComboBox o;
        o.initFrom(combo);
        o.editable = combo->isEditable();
        return combo->style()->subControlRect(QStyle::CC_ComboBox, &o, QStyle::SC_ComboBoxEditField, combo);
    }
    return w->rect();
}

// The width a control needs to show `text` whole with its own frame,
// margins and indicator around it.
int neededWidth(QWidget *w, const QString &text)
{
    return w->fontMetrics().horizontalAdvance(text) + 1 + w->width() - textRoom(w).width();
}

// The height a control needs for one line of its text inside its frame.
int neededHeight(QWidget *w)
{
    return w->fontMetrics().height() + w->height() - textRoom(w).height();
}

// The widest text a control shows: its caption, or its widest list value.
QString widestText(QWidget *w, const QStringList &more = {})
{
    QStringList texts = more;
    if (auto *label = qobject_cast<QLabel *>(w))
        texts << label->text();
    else if (auto *button = qobject_cast<QAbstractButton *>(w))
        texts << QString(button->text()).remove(QLatin1Char('&'));
    else if (auto *combo = qobject_cast<QComboBox *>(w))
        for (int i = 0; i < combo->count(); ++i)
            texts << combo->itemText(i);
    QString widest;
    for (const QString &t : texts) {
        if (w->fontMetrics().horizontalAdvance(t) > w->fontMetrics().horizontalAdvance(widest))
            widest = t;
    }
    return widest;
}

} // namespace

void frmMain::makeRoomForText()
{
    const int gap = std::max(2, m_layoutScale.toPixels(30));

    // The row of controls, from left to right as placed: each at least as
    // wide as its widest text, which no control after it covers. Where the
    // layout's places hold the texts nothing moves.
    struct Item
    {
        QWidget *w;
        QStringList widest;
    };
    const std::vector<Item> row {
        {Label4, {}},
        // Any size from 5 to 100 can be typed.
        {iFontSize, {QStringLiteral("100")}},
        {cmdClear, {}},
        {cRandNum, {}},
        {chkAutoCall, {}},
        {cboSec, {}},
        {Label3, {}},
        {chkMakeVoiceCall, {}},
        {lblAutoCall, {QStringLiteral("Auto Call In : 20"), QStringLiteral("Paused")}},
        {lblCallCnt, {QStringLiteral("Balls Called: 75")}},
        {cPause, {QStringLiteral("Pause"), QStringLiteral("Play")}},
        {cBingo, {}},
    };
    // The band between the number buttons and the board.
    const int bandTop = m_layoutScale.toPixels(420 + 5 * 405) + 1;
    const int bandBottom = m_layoutScale.toPixels(Layout::control("RTB2").top) - 1;
    std::vector<QRect> places;
    std::vector<int> reach;
    int end = 0;
    for (const Item &item : row) {
        QRect r = item.w->geometry();
        const int needed = neededWidth(item.w, widestText(item.w, item.widest));
        const int scaledLeft = r.left();
        if (!places.empty())
            r.moveLeft(std::max(r.left(), end));
        r.setWidth(std::max(r.width(), needed));
        const int height = std::min(bandBottom - bandTop, std::max(r.height(), neededHeight(item.w)));
        if (height > r.height()) {
            const int top = std::clamp(r.center().y() - height / 2, bandTop, bandBottom - height);
            r = QRect(r.left(), top, r.width(), height);
        }
        places.push_back(r);
        reach.push_back(needed);
        // A control in its own place may reach over the next one as
        // designed, as long as its text does not; one moved along keeps
        // clear of the next with all of it.
        end = r.left() == scaledLeft ? r.left() + needed : r.right() + 1;
    }
    // Past the window's right edge: back from the right, as far as needed.
    const int clientWidth = m_layoutScale.toPixels(Layout::clientWidth);
    int bound = clientWidth - gap;
    for (size_t i = places.size(); i-- > 0;) {
        if (places[i].left() + reach[i] <= bound && places[i].right() < clientWidth)
            break;
        places[i].moveLeft(bound - reach[i]);
        places[i].setWidth(reach[i]);
        bound = places[i].left() - gap;
    }
    for (size_t i = 0; i < row.size(); ++i)
        row[i].w->setGeometry(places[i]);

    // The pattern buttons in their three columns: each column as wide as
    // its widest caption, the columns as far apart as designed, the last
    // one's buttons to the frame's right edge; the frame keeps its right
    // edge and widens to the left, the past numbers giving up theirs.
    const Layout::Control &frame = Layout::control("Frame2");
    const auto columnOf = [](const Layout::PatternButton &b) { return b.left < 1080 ? 0 : b.left < 2280 ? 1 : 2; };
    std::array<int, 3> widths {};
    for (const auto &b : Layout::patternButtons) {
        QPushButton *button = cDemoButt[b.index];
        int &w = widths[size_t(columnOf(b))];
        w = std::max({w, button->width(), neededWidth(button, widestText(button))});
    }
    const int columnGap = std::max(1, m_layoutScale.toPixels(105));
    const int needed = widths[0] + widths[1] + widths[2] + 2 * columnGap;
    const QRect scaledFrame = Frame2->geometry();
    if (needed > scaledFrame.width()) {
        const int left = scaledFrame.right() + 1 - needed;
        Frame2->setGeometry(left, scaledFrame.top(), needed, scaledFrame.height());
        const QRect past = RTB4->geometry();
        if (past.right() + gap >= left)
            RTB4->setGeometry(past.left(), past.top(), left - gap - past.left(), past.height());
        const std::array<int, 3> lefts {0, widths[0] + columnGap, needed};
        for (const auto &b : Layout::patternButtons) {
            QPushButton *button = cDemoButt[b.index];
            const int column = columnOf(b);
            const int width = column == 2 ? std::max(button->width(), neededWidth(button, widestText(button)))
                                          : widths[size_t(column)];
            button->setGeometry(column == 2 ? needed - width : lefts[size_t(column)], button->y(), width,
                                button->height());
        }
    }
    const int pitch = m_layoutScale.toPixels(frame.top + 340) - m_layoutScale.toPixels(frame.top);
    // The last row may take the frame down to the row of controls below.
    const int lastRowTop = m_layoutScale.toPixels(frame.top + 2040) - m_layoutScale.toPixels(frame.top);
    const int lowest = std::min(cPause->y(), cBingo->y()) - 1 - Frame2->y();
    for (const auto &b : Layout::patternButtons) {
        QPushButton *button = cDemoButt[b.index];
        const int wanted = lastRowTop + std::min(pitch - 1, neededHeight(button));
        if (b.top == 2040 && wanted > Frame2->height() && Frame2->height() < lowest)
            Frame2->resize(Frame2->width(), std::min(lowest, wanted));
    }
    for (const auto &b : Layout::patternButtons) {
        QPushButton *button = cDemoButt[b.index];
        const int height
            = std::min({pitch - 1, Frame2->height() - button->y(), std::max(button->height(), neededHeight(button))});
        if (height > button->height())
            button->resize(button->width(), height);
    }

    // The panels' headings just above their panels.
    for (auto [heading, panel] : {std::pair<QLabel *, RichTextView *> {Label1, RTB3}, {Label2, RTB4}}) {
        heading->adjustSize();
        if (heading->geometry().bottom() >= panel->y())
            heading->move(heading->x(), std::max(0, panel->y() - heading->height()));
    }
}
