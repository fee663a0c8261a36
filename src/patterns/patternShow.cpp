// SPDX-License-Identifier: GPL-3.0-or-later
// The winning patterns: the pattern card, choosing a pattern with its number
// shading, and the animation of the patterns that have several forms.
#include "patternShow.h"

#include "board/callerBoard.h"
#include "patternCard.h"
#include "patternCatalogue.h"
#include "patternHost.h"
#include "shell/widgets/colorBoxPad.h"
#include "shell/widgets/colors.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <algorithm>
#include <cstring>

namespace {

constexpr int firstFrameDelay = 100;
constexpr int frameInterval = 1500;

} // namespace

PatternShow::PatternShow(const PatternShowControls &controls, CallerBoard &board, PatternHost &host)
    : PatternShowControls(controls)
    , m_board(board)
    , m_host(host)
{
    for (qint16 p = 1; p <= 21; ++p)
        connect(cDemoButt[size_t(p)], &QPushButton::clicked, this, [this, p] { cDemoButt_Click(p); });
    connect((*tDemo)[1].pad(), &ColorBoxPad::clicked, this, [this] { tDemo_Click(1); });
    connect(Timer1, &QTimer::timeout, this, &PatternShow::Timer1_Timer);
}

void PatternShow::BuildDemo()
{
    const auto place = [](int k) {
        return QStringLiteral("Row %1, column %2")
            .arg((k - 1) / PatternCard::perRow + 1)
            .arg((k - 1) % PatternCard::perRow + 1);
    };
    ColorBoxPad *designed = (*tDemo)[1].pad();
    designed->setPlace(0, place(1));
    // The copies share the first cell's frame, colour and container, and are
    // drawn as one widget, which costs the start-up far less than 24.
    const std::vector<QRect> places = m_host.cardCellPlaces();
    std::vector<ColorBoxPad::Cell> copies;
    for (qint16 k = 2; k <= PatternCard::cellCount; ++k)
        copies.push_back({places[size_t(k - 2)], designed->backColor(0), place(k)});
    auto *copiesPad
        = new ColorBoxPad(std::move(copies), designed->frameStyle(), designed->lineWidth(), designed->parentWidget());
    *tDemoCopies = copiesPad;
    copiesPad->setObjectName(QStringLiteral("tDemoCopies"));
    // The copies' rectangle takes in the first cell; that cell stays on top
    // and takes its own clicks.
    copiesPad->stackUnder(designed);
    copiesPad->show();
    connect(copiesPad, &ColorBoxPad::clicked, this, [this](int index) { tDemo_Click(qint16(index + 2)); });
    for (qint16 k = 2; k <= PatternCard::cellCount; ++k)
        (*tDemo)[size_t(k)] = ColorBoxElement(copiesPad, k - 2);
    paintDemo({});
}

void PatternShow::paintDemo(const std::vector<qint16> &blackCells)
{
    // Each cell is written once, white or black; a cell whose colour stays
    // is not repainted, and nothing but the cells is.
    std::array<bool, PatternCard::cellCount + 1> black {};
    for (qint16 k : blackCells) {
        if (k >= 1 && k <= PatternCard::cellCount)
            black[size_t(k)] = true;
    }
    for (int k = 1; k <= PatternCard::cellCount; ++k)
        (*tDemo)[size_t(k)].setBackColor(black[size_t(k)] ? Colors::Black : Colors::White);
    emit cardChanged();
}

std::array<quint32, PatternCard::cellCount + 1> PatternShow::cardColours() const
{
    std::array<quint32, PatternCard::cellCount + 1> colours {};
    for (size_t k = 1; k <= size_t(PatternCard::cellCount); ++k)
        colours[k] = (*tDemo)[k].exists() ? (*tDemo)[k].BackColor() : Colors::White;
    return colours;
}

void PatternShow::tDemo_Click(qint16 Index)
{
    ColorBoxElement &cell = (*tDemo)[size_t(Index)];
    cell.setBackColor(cell.BackColor() == Colors::White ? Colors::Black : Colors::White);
    emit cardChanged();
    Text1->setFocus();
}

void PatternShow::cDemoButt_Click(qint16 Index)
{
    // Every choice starts from a white card, a stopped animation and the
    // earlier shading lifted; the genuine calls, the count and the history
    // stay as they are. Choosing the selected pattern again turns it off.
    Timer1->stop();
    m_pattern.DemoPattern = Index == m_pattern.DemoPattern ? qint16(0) : Index;
    for (qint16 p = 1; p <= 21; ++p)
        cDemoButt[size_t(p)]->setChecked(p == m_pattern.DemoPattern);
    const PatternCatalogue::Pattern *chosen = PatternCatalogue::pattern(m_pattern.DemoPattern);
    const bool animated = chosen && chosen->kind == PatternCatalogue::Kind::Animated;

    paintDemo(chosen && !animated ? chosen->blackCells : PatternCatalogue::Cells {});
    // The menu item is read at each choice; toggling it does nothing by itself.
    const bool shading = chosen && mnuShaddow->isChecked();
    std::array<bool, 76> shaded {};
    for (int n = 1; n <= 75; ++n)
        shaded[size_t(n)] = shading && chosen->shades(n);
    m_board.setShading(shaded);

    if (animated) {
        // The card stays white until the first frame, a moment later.
        m_pattern.DemoStep = 1;
        Timer1->setInterval(firstFrameDelay);
        Timer1->start();
    }
    Text1->setFocus();
}

void PatternShow::reapplyPattern()
{
    // Choosing the selected pattern turns it off; choosing it again puts it
    // back with its shading.
    const qint16 pattern = m_pattern.DemoPattern;
    cDemoButt_Click(pattern);
    cDemoButt_Click(pattern);
}

void PatternShow::Timer1_Timer()
{
    Timer1->setInterval(frameInterval);
    const std::vector<PatternCatalogue::Cells> *frames = PatternCatalogue::frames(m_pattern.DemoPattern);
    if (!frames) {
        paintDemo({});
        return;
    }
    // The wrap is tested before painting: frame N is shown, and the tick
    // after it shows frame 1, never an empty card.
    if (m_pattern.DemoStep > qint16(frames->size()) || m_pattern.DemoStep < 1)
        m_pattern.DemoStep = 1;
    paintDemo((*frames)[size_t(m_pattern.DemoStep - 1)]);
    ++m_pattern.DemoStep;
}
