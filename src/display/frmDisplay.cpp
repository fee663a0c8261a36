// SPDX-License-Identifier: GPL-3.0-or-later
#include "frmDisplay.h"

#include "board/callRules.h"
#include "displayFont.h"
#include "displayText.h"
#include "shell/widgets/colors.h"

#include <QAccessibleWidget>
#include <QCloseEvent>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>
#include <QVarLengthArray>
#include <QWindow>

#include <cmath>

namespace {

const QColor background = Qt::white;

// The letters column and the card's lines, as on the main window.
const QColor letterColor = Qt::blue;
const QColor cardLineColor = Qt::darkGray;

// The announced word's ground and outline; the outline is this share of the
// word's height across.
const QColor wordGround = Qt::black;
const QColor wordOutline = Qt::white;
constexpr double wordOutlineShare = 0.04;

// To a screen reader the display is a text, the one it shows, read when it
// asks: a call does not spell it out for no one.
class DisplayAccessible : public QAccessibleWidget
{
public:
    explicit DisplayAccessible(frmDisplay *display)
        : QAccessibleWidget(display, QAccessible::StaticText)
    { }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Description)
            return static_cast<const frmDisplay *>(widget())->spokenText();
        return QAccessibleWidget::text(t);
    }
};

} // namespace

frmDisplay::frmDisplay(QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint)
    , m_glyphs(DisplayFont::at(12))
{
    setObjectName(QStringLiteral("frmDisplay"));
    setWindowTitle(QStringLiteral("Kalvex - Players' Display"));
    setAttribute(Qt::WA_DeleteOnClose);
    // Every pixel is painted on each paint event: no background fill first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    for (auto &cell : m_state.card)
        cell = Colors::White;
    connect(qApp, &QGuiApplication::screenRemoved, this, &frmDisplay::screenGone);
    static const bool factoryInstalled = [] {
        QAccessible::installFactory([](const QString &, QObject *object) -> QAccessibleInterface * {
            if (auto *display = qobject_cast<frmDisplay *>(object))
                return new DisplayAccessible(display);
            return nullptr;
        });
        return true;
    }();
    Q_UNUSED(factoryInstalled)
    setAccessibleName(windowTitle());
}

QString frmDisplay::spokenText() const
{
    return DisplayText::describe(m_state, m_wordShown);
}

void frmDisplay::tellScreenReaders()
{
    // Only a screen reader that listens is told, and only of a change: a
    // tick of the announcement changes nothing it reads.
    if (!QAccessible::isActive())
        return;
    const QString text = spokenText();
    if (text == m_spoken)
        return;
    m_spoken = text;
    QAccessibleEvent changed(this, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&changed);
}

void frmDisplay::showOn(QScreen *screen, bool takeFocus)
{
    m_screen = screen;
    m_screenName = screen->name();
    setAttribute(Qt::WA_ShowWithoutActivating, !takeFocus);
    // The window is placed on its screen before it is first shown, so the
    // window system opens it there and full-screen takes that screen.
    create();
    windowHandle()->setScreen(screen);
    setGeometry(screen->geometry());
    connect(screen, &QScreen::geometryChanged, this, [this](const QRect &geometry) {
        if (isFullScreen())
            setGeometry(geometry);
    });
    showFullScreen();
    // The display's keys are its own whenever it is the active window.
    setFocus();
    if (takeFocus) {
        raise();
        activateWindow();
    }
}

void frmDisplay::screenGone(QScreen *screen)
{
    // A projector unplugged: the display goes with its screen.
    if (screen == m_screen.data() || !m_screen) {
        m_screenWent = true;
        close();
    }
}

QFont frmDisplay::boardFont() const
{
    return DisplayFont::at(m_layout.boardPoints);
}

void frmDisplay::takePreparation(std::optional<DisplayPreparation> prepared)
{
    m_prepared = std::move(prepared);
}

void frmDisplay::fitToSize()
{
    // Made beforehand for this size and resolution, it is what would be made now.
    if (m_prepared && m_prepared->suits(size(), this)) {
        m_layout = m_prepared->layout;
        m_glyphs = std::move(m_prepared->glyphs);
        m_prepared.reset();
        return;
    }
    m_layout = DisplayFit::fit(size(), DisplayFont::measures(this));
    // The masks of the sizes before are of no more use; those of the new
    // sizes are made at once, not at the first call that needs them.
    m_glyphs.clear();
    prepareGlyphs(m_glyphs, this, m_layout);
}

void frmDisplay::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    fitToSize();
    update();
}

QRectF frmDisplay::cellBox(int number) const
{
    return DisplayFit::numberBox(m_layout, number);
}

QRectF frmDisplay::cardCellBox(int cell) const
{
    const double pitch = m_layout.card.width() / 5;
    const int row = (cell - 1) / 5;
    const int column = (cell - 1) % 5;
    // A small gap between the cells, as on the main window's card.
    const double gap = std::max(2.0, std::round(pitch * 0.04));
    return QRectF(m_layout.card.left() + column * pitch + gap / 2, m_layout.card.top() + row * pitch + gap / 2,
                  pitch - gap, pitch - gap);
}

void frmDisplay::repaintBox(const QRectF &box)
{
    // Each box painted by itself: a paint of several boxes at once is
    // clipped to their region, through which the painter fills and copies
    // line by line (and a call measured slower so), and the rectangle
    // around a call's cell and its panels' parts would fill most of the
    // screen.
    repaint(box.toAlignedRect().adjusted(-1, -1, 1, 1));
}

void frmDisplay::render(const PlayersDisplay::State &state)
{
    const PlayersDisplay::State before = m_state;
    m_state = state;
    tellScreenReaders();
    if (m_wordShown || !isVisible())
        return;
    for (int n = 1; n <= 75; ++n) {
        // A cell changes colour: its glyphs' pixels change, not its ground.
        if (state.numbers[size_t(n)] != before.numbers[size_t(n)])
            repaint(glyphsOf(m_layout.boardPoints, cellBox(n), QString::number(n), Qt::AlignRight));
    }
    // Of each panel only the characters that changed: a call changes the
    // current number and shifts the past numbers, but of the count only its
    // last digits.
    const auto panelsBefore = panels(before);
    const auto panelsNow = panels(state);
    for (size_t i = 0; i < panelsNow.size(); ++i) {
        const Panel &was = panelsBefore[i];
        const Panel &now = panelsNow[i];
        if (was.line == now.line)
            continue;
        if (now.text == &m_layout.past && scrollPast(panelsBefore, panelsNow))
            continue;
        if (now.text != &m_layout.past && was.color == now.color) {
            repaint(changedGlyphs(was, now));
            continue;
        }
        qsizetype from = 0;
        // A centred line moves as a whole when its length changes.
        if (!(now.alignment & Qt::AlignHCenter) || was.line.size() == now.line.size()) {
            while (from < was.line.size() && from < now.line.size() && was.line[from] == now.line[from])
                ++from;
        }
        repaintBox(textSpan(*now.text, was.line, now.alignment, from)
                       .united(textSpan(*now.text, now.line, now.alignment, from)));
    }
    if (state.card != before.card)
        repaintBox(m_layout.card);
    if (state.patternName != before.patternName)
        repaintBox(m_layout.patternName.box);
}

QRegion frmDisplay::glyphsOf(double points, const QRectF &box, const QString &line, Qt::Alignment alignment)
{
    const double advance = m_glyphs.advance(this, points);
    const double top = box.center().y() - m_glyphs.lineSpacing(this, points) / 2;
    const double left = textLeft(points, box, line.size(), alignment);
    QRegion glyphs;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QRect ink = m_glyphs.inkOf(this, points, QPointF(left + double(i) * advance, top), QString(line[i]));
        if (!ink.isEmpty())
            glyphs += ink.adjusted(-1, -1, 1, 1);
    }
    return glyphs;
}

QRegion frmDisplay::changedGlyphs(const Panel &was, const Panel &now)
{
    // Where a glyph is the one that was there, at the same pixels, nothing
    // changes; elsewhere only the pixels of the glyphs that go and come do,
    // most of a large cell being ground that stays as it was.
    const DisplayFit::Text &text = *now.text;
    const double advance = m_glyphs.advance(this, text.points);
    const double top = text.box.center().y() - m_glyphs.lineSpacing(this, text.points) / 2;
    const double wasLeft = textLeft(text.points, text.box, was.line.size(), was.alignment);
    const double nowLeft = textLeft(text.points, text.box, now.line.size(), now.alignment);
    const auto inkAt = [&](const QString &line, double left, qsizetype i) {
        if (i >= line.size())
            return QRect();
        return m_glyphs.inkOf(this, text.points, QPointF(left + double(i) * advance, top), QString(line[i]));
    };
    QRegion changed;
    for (qsizetype i = 0; i < std::max(was.line.size(), now.line.size()); ++i) {
        const QRect gone = inkAt(was.line, wasLeft, i);
        const QRect come = inkAt(now.line, nowLeft, i);
        if (gone == come && i < was.line.size() && i < now.line.size() && was.line[i] == now.line[i])
            continue;
        if (!gone.isEmpty())
            changed += gone.adjusted(-1, -1, 1, 1);
        if (!come.isEmpty())
            changed += come.adjusted(-1, -1, 1, 1);
    }
    return changed;
}

bool frmDisplay::scrollPast(const std::array<Panel, 3> &before, const std::array<Panel, 3> &after)
{
    // A call puts its number in front of the past numbers and moves the
    // others one entry along: where each glyph moves by the same whole
    // pixels, the pixels already painted are moved, and only the new entry
    // is painted. Otherwise (the first calls, an undone call, an advance
    // that rounds unevenly) the line is painted again.
    const QString &was = before[1].line;
    const QString &now = after[1].line;
    const qsizetype entry = CallRules::pastEntry(75).size() + 1;
    if (now.size() <= entry || !was.startsWith(QStringView(now).mid(entry)) || devicePixelRatioF() != 1.0)
        return false;
    const DisplayFit::Text &text = m_layout.past;
    const double advance = m_glyphs.advance(this, text.points);
    const QPointF origin(text.box.left(), text.box.center().y() - m_glyphs.lineSpacing(this, text.points) / 2);
    const auto pixelOf = [&](qsizetype i) { return qRound(origin.x() + double(i) * advance); };
    const int dx = pixelOf(entry) - pixelOf(0);
    for (qsizetype i = 0; i < was.size(); ++i) {
        if (pixelOf(i + entry) - pixelOf(i) != dx)
            return false;
    }
    const QRect moved = textSpan(text, was, Qt::AlignLeft, 0)
                            .united(textSpan(text, now, Qt::AlignLeft, 0))
                            .toAlignedRect()
                            .adjusted(-1, -1, 1, 1);
    if (dx <= 0 || dx >= moved.width())
        return false;
    // Only the line's own pixels move: nothing else is painted where they
    // come from or go to (the board's and the name's glyphs reach a little
    // past their boxes), and the entry that drops off its end leaves
    // nothing behind in it.
    const auto reach = [this](const QRectF &box, double points) {
        const int overhang = int(std::ceil(m_glyphs.advance(this, points) * 0.15)) + 2;
        return box.toAlignedRect().adjusted(-overhang, -overhang, overhang, overhang);
    };
    if (reach(m_layout.letters.united(m_layout.numbers), m_layout.boardPoints).intersects(moved)
        || reach(m_layout.patternName.box, m_layout.patternName.points).intersects(moved)
        || m_layout.card.toAlignedRect().adjusted(-2, -2, 2, 2).intersects(moved))
        return false;
    for (const auto *panels : {&before, &after}) {
        for (size_t i : {size_t(0), size_t(2)}) {
            const Panel &p = (*panels)[i];
            const double points = p.text->points;
            const QPointF at(textLeft(points, p.text->box, p.line.size(), p.alignment),
                             p.text->box.center().y() - m_glyphs.lineSpacing(this, points) / 2);
            if (m_glyphs.inkOf(this, points, at, p.line).adjusted(-1, -1, 1, 1).intersects(moved))
                return false;
        }
    }
    QString dropped = was;
    dropped.fill(QLatin1Char(' '), std::min(was.size(), now.size() - entry));
    dropped += QStringView(was).mid(dropped.size());
    if (m_glyphs.inkOf(this, text.points, origin, dropped).translated(dx, 0).intersects(moved))
        return false;
    scroll(dx, 0, moved);
    const QRect newEntry = textSpan(text, now.left(entry), Qt::AlignLeft, 0).toAlignedRect().adjusted(-1, -1, 1, 1);
    const int right = std::max(moved.left() + dx, newEntry.right() + 1);
    repaint(QRect(moved.left(), moved.top(), right - moved.left(), moved.height()));
    return true;
}

void frmDisplay::showWord(double points, const QColor &color)
{
    m_wordShown = true;
    m_wordPoints = points * m_layout.wordScale;
    m_wordColor = color;
    tellScreenReaders();
    update();
}

void frmDisplay::hideWord()
{
    if (!m_wordShown)
        return;
    m_wordShown = false;
    tellScreenReaders();
    update();
}

double frmDisplay::textLeft(double points, const QRectF &box, qsizetype characters, Qt::Alignment alignment)
{
    const double width = m_glyphs.advance(this, points) * double(characters);
    if (alignment & Qt::AlignRight)
        return box.right() - width;
    if (alignment & Qt::AlignHCenter)
        return box.center().x() - width / 2;
    return box.left();
}

QRectF frmDisplay::textSpan(const DisplayFit::Text &text, const QString &line, Qt::Alignment alignment, qsizetype from)
{
    if (from >= line.size())
        return QRectF();
    const double advance = m_glyphs.advance(this, text.points);
    const double top = text.box.center().y() - m_glyphs.lineSpacing(this, text.points) / 2;
    const double left = textLeft(text.points, text.box, line.size(), alignment) + double(from) * advance;
    // Down, the rows the glyphs' ink reaches; across, the characters' cells
    // and the little that bold glyphs reach past them.
    const auto [inkTop, inkBottom] = m_glyphs.inkRows(this, text.points);
    const double overhang = std::ceil(advance * 0.15);
    return QRectF(left - overhang, top + inkTop, double(line.size() - from) * advance + 2 * overhang,
                  inkBottom - inkTop);
}

std::array<frmDisplay::Panel, 3> frmDisplay::panels(const PlayersDisplay::State &state) const
{
    const qint16 current = state.lastCalls[1];
    return {{{&m_layout.current, current != 0 ? CallRules::currentNumberText(current) : QString(), Qt::AlignHCenter,
              Qt::red},
             {&m_layout.past, CallRules::pastNumbersText(state.lastCalls).trimmed(), Qt::AlignLeft, Qt::black},
             {&m_layout.count, QStringLiteral("Balls Called: ") + QString::number(state.ballCount), Qt::AlignLeft,
              Qt::black}}};
}

frmDisplay::Line frmDisplay::lineIn(double points, const QRectF &box, const QString &line, Qt::Alignment alignment,
                                    const QColor &color)
{
    const double left = textLeft(points, box, line.size(), alignment);
    const double top = box.center().y() - m_glyphs.lineSpacing(this, points) / 2;
    const QPointF origin(left, top);
    return {points, origin, line, color, m_glyphs.inkOf(this, points, origin, line, m_painting)};
}

void frmDisplay::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    // The parts that changed, not the rectangle around them: a call changes
    // one cell and the panels far above it.
    const QRegion &dirty = event->region();
    m_painting = dirty.boundingRect().adjusted(-1, -1, 1, 1);
    const auto touched = [&dirty](const QRectF &box) { return dirty.intersects(box.toAlignedRect()); };

    if (m_wordShown) {
        paintWord(painter);
        return;
    }

    // A call repaints a cell and the panels: most paints skip the board or
    // the card as a whole.
    const bool boardTouched = touched(m_layout.letters.united(m_layout.numbers));
    const bool cardTouched = touched(m_layout.card);
    QVarLengthArray<Line, 96> lines;
    static const char letters[] = "BINGO";
    for (int i = 0; boardTouched && i < 5; ++i) {
        const QRectF box = DisplayFit::letterBox(m_layout, i);
        if (touched(box))
            lines.append(
                lineIn(m_layout.boardPoints, box, QString(QLatin1Char(letters[i])), Qt::AlignHCenter, letterColor));
    }
    for (int n = 1; boardTouched && n <= 75; ++n) {
        const QRectF box = cellBox(n);
        if (touched(box))
            lines.append(lineIn(m_layout.boardPoints, box, QString::number(n), Qt::AlignRight,
                                Colors::toQColor(m_state.numbers[size_t(n)])));
    }
    for (const Panel &panel : panels(m_state)) {
        if (!panel.line.isEmpty() && touched(panel.text->box))
            lines.append(lineIn(panel.text->points, panel.text->box, panel.line, panel.alignment, panel.color));
    }
    if (!m_state.patternName.isEmpty() && touched(m_layout.patternName.box))
        lines.append(lineIn(m_layout.patternName.points, m_layout.patternName.box, m_state.patternName,
                            Qt::AlignHCenter, Qt::black));

    // A line whose ink shares its pixels with nothing else painted is
    // painted whole, ground and glyphs, each pixel once; the rest of the
    // ground is filled, and the other lines drawn over it.
    const QRect dirtyBounds = dirty.boundingRect();
    const QRect card = cardTouched ? m_layout.card.toAlignedRect().adjusted(-1, -1, 1, 1) : QRect();
    QRegion ground = dirty;
    QVarLengthArray<bool, 96> alone(lines.size());
    // A change repaints one line's part: that line takes the whole of it.
    const bool onlyLine = lines.size() == 1 && !cardTouched;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        Line &line = lines[i];
        alone[i] = !line.ink.isEmpty() && !line.ink.intersects(card);
        for (qsizetype j = 0; alone[i] && j < lines.size(); ++j)
            alone[i] = j == i || !line.ink.intersects(lines[j].ink);
        if (alone[i]) {
            line.ink = onlyLine ? dirtyBounds : line.ink & dirtyBounds;
            ground -= line.ink;
        }
    }
    for (const QRect &r : ground)
        painter.fillRect(r, background);
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const Line &l = lines[i];
        if (alone[i])
            m_glyphs.paintOver(painter, this, l.points, l.origin, l.text, l.color, background, l.ink);
        else
            m_glyphs.draw(painter, this, l.points, l.origin, l.text, l.color, m_painting);
    }

    for (int k = 1; cardTouched && k <= 25; ++k) {
        const QRectF box = cardCellBox(k);
        if (!touched(box))
            continue;
        painter.fillRect(box, Colors::toQColor(m_state.card[size_t(k)]));
        painter.setPen(cardLineColor);
        painter.drawRect(box.adjusted(0, 0, -1, -1));
    }
}

void frmDisplay::paintWord(QPainter &painter)
{
    // The announcement's colours on black, each letter outlined in white:
    // its white phases read on the black, its black and blue ones by the
    // outline.
    painter.fillRect(rect(), wordGround);
    const QFont font = DisplayFont::at(m_wordPoints);
    QPainterPath word;
    word.addText(0, 0, font, QStringLiteral("BINGO"));
    word.translate(QRectF(rect()).center() - word.boundingRect().center());
    const double outline = std::max(2.0, std::round(QFontMetricsF(font, this).height() * wordOutlineShare));
    painter.setRenderHint(QPainter::Antialiasing);
    painter.strokePath(word, QPen(wordOutline, outline, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.fillPath(word, m_wordColor);
}

void frmDisplay::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape && !m_keysTaken) {
        if (m_wordShown)
            emit wordClicked();
        else
            close();
        return;
    }
    emit keyTyped(event);
}

void frmDisplay::mousePressEvent(QMouseEvent *event)
{
    m_pressClosedWord = m_wordShown && event->button() == Qt::LeftButton;
    if (m_pressClosedWord)
        emit wordClicked();
}

void frmDisplay::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    if (m_pressClosedWord || m_wordShown) {
        m_pressClosedWord = false;
        return;
    }
    close();
}

void frmDisplay::closeEvent(QCloseEvent *event)
{
    event->accept();
    // The keyboard goes back to the desk, wherever the window system put it.
    if (isActiveWindow() && parentWidget())
        parentWidget()->activateWindow();
    if (m_screenWent)
        emit screenWent(m_screenName);
    else
        emit closed();
}
