#include "frmDisplay.h"

#include "board/callRules.h"
#include "shell/colors.h"

#include <QCloseEvent>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <QWindow>

#include <cmath>

namespace {

// The measures are taken at a large size, where rounding in the font engine
// weighs least.
constexpr double measuredPoints = 100;

const QColor background = Qt::white;

// The letters column and the card's lines, as on the main window.
const QColor letterColor = Qt::blue;
const QColor cardLineColor = Qt::darkGray;

} // namespace

frmDisplay::frmDisplay(QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint)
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
}

void frmDisplay::keepLargeGlyphs()
{
    // Text is drawn from cached glyph images only up to 64 pixels by
    // default; larger glyphs are traced from their outlines at every paint,
    // which made each call on the display cost milliseconds. The limit is
    // read once, at the first text drawn. Glyphs up to this size (the
    // display's current number on a 4K screen, the announced word) are
    // cached, as 8-bit masks.
    if (qEnvironmentVariableIsEmpty("QT_MAX_CACHED_GLYPH_SIZE"))
        qputenv("QT_MAX_CACHED_GLYPH_SIZE", "800");
}

void frmDisplay::showOn(QScreen *screen, bool takeFocus)
{
    m_screen = screen;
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
    if (screen == m_screen.data() || !m_screen)
        close();
}

QFont frmDisplay::fontAt(double points) const
{
    QFont f(QStringLiteral("Courier New"));
    f.setStyleHint(QFont::Monospace);
    f.setBold(true);
    f.setPointSizeF(points);
    return f;
}

QFont frmDisplay::boardFont() const
{
    return fontAt(m_layout.boardPoints);
}

void frmDisplay::fitToSize()
{
    const QFontMetricsF metrics(fontAt(measuredPoints), this);
    DisplayFit::FontMeasures measures;
    measures.advancePerPoint = metrics.horizontalAdvance(QLatin1Char('0')) / measuredPoints;
    measures.lineSpacingPerPoint = metrics.lineSpacing() / measuredPoints;
    m_layout = DisplayFit::fit(size(), measures);
}

void frmDisplay::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    fitToSize();
    update();
}

QRectF frmDisplay::cellBox(int number) const
{
    const int row = (number - 1) / 15;
    const int column = (number - 1) % 15;
    const QRectF &numbers = m_layout.numbers;
    return QRectF(numbers.left() + column * m_layout.cellPitch, numbers.top() + row * m_layout.rowPitch,
                  m_layout.cellPitch, m_layout.rowPitch / 2);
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

void frmDisplay::updateBox(const QRectF &box)
{
    update(box.toAlignedRect().adjusted(-1, -1, 1, 1));
}

void frmDisplay::render(const PlayersDisplay::State &state)
{
    if (m_wordShown) {
        m_state = state;
        return;
    }
    for (int n = 1; n <= 75; ++n) {
        if (state.red[size_t(n)] != m_state.red[size_t(n)])
            updateBox(cellBox(n));
    }
    if (state.lastCalls != m_state.lastCalls) {
        updateBox(m_layout.current.box);
        updateBox(m_layout.past.box);
    }
    if (state.ballCount != m_state.ballCount)
        updateBox(m_layout.count.box);
    for (int k = 1; k <= 25; ++k) {
        if (state.card[size_t(k)] != m_state.card[size_t(k)])
            updateBox(cardCellBox(k));
    }
    m_state = state;
}

void frmDisplay::showWord(double points, const QColor &color)
{
    m_wordShown = true;
    m_wordPoints = points * m_layout.wordScale;
    m_wordColor = color;
    update();
}

void frmDisplay::hideWord()
{
    if (!m_wordShown)
        return;
    m_wordShown = false;
    update();
}

void frmDisplay::paintText(QPainter &painter, const DisplayFit::Text &text, const QString &line,
                           Qt::Alignment alignment, const QColor &color) const
{
    painter.setFont(fontAt(text.points));
    painter.setPen(color);
    painter.drawText(text.box, int(alignment | Qt::AlignVCenter | Qt::TextSingleLine), line);
}

void frmDisplay::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    // The parts that changed, not the rectangle around them: a call changes
    // one cell and the panels far above it.
    const QRegion &dirty = event->region();
    const auto touched = [&dirty](const QRectF &box) { return dirty.intersects(box.toAlignedRect()); };

    if (m_wordShown) {
        // The announcement's own background, as on the main window.
        painter.fillRect(rect(), Colors::toQColor(Colors::ButtonFace));
        painter.setFont(fontAt(m_wordPoints));
        painter.setPen(m_wordColor);
        painter.drawText(rect(), int(Qt::AlignCenter | Qt::TextSingleLine), QStringLiteral("BINGO"));
        return;
    }

    for (const QRect &r : dirty)
        painter.fillRect(r, background);
    painter.setFont(boardFont());
    const double line = m_layout.rowPitch / 2;
    static const char letters[] = "BINGO";
    for (int row = 0; row < 5; ++row) {
        const QRectF box(m_layout.letters.left(), m_layout.letters.top() + row * m_layout.rowPitch,
                         m_layout.letters.width(), line);
        if (!touched(box))
            continue;
        painter.setPen(letterColor);
        painter.drawText(box, int(Qt::AlignCenter | Qt::TextSingleLine), QString(QLatin1Char(letters[row])));
    }
    for (int n = 1; n <= 75; ++n) {
        const QRectF box = cellBox(n);
        if (!touched(box))
            continue;
        painter.setPen(m_state.red[size_t(n)] ? Qt::red : Qt::black);
        painter.drawText(box, int(Qt::AlignRight | Qt::AlignVCenter | Qt::TextSingleLine), QString::number(n));
    }

    const qint16 current = m_state.lastCalls[1];
    if (current != 0 && touched(m_layout.current.box))
        paintText(painter, m_layout.current, CallRules::currentNumberText(current), Qt::AlignHCenter, Qt::red);
    if (touched(m_layout.past.box))
        paintText(painter, m_layout.past, CallRules::pastNumbersText(m_state.lastCalls).trimmed(), Qt::AlignLeft,
                  Qt::black);
    if (touched(m_layout.count.box))
        paintText(painter, m_layout.count, QStringLiteral("Balls Called: ") + QString::number(m_state.ballCount),
                  Qt::AlignLeft, Qt::black);

    for (int k = 1; k <= 25; ++k) {
        const QRectF box = cardCellBox(k);
        if (!touched(box))
            continue;
        painter.fillRect(box, Colors::toQColor(m_state.card[size_t(k)]));
        painter.setPen(cardLineColor);
        painter.drawRect(box.adjusted(0, 0, -1, -1));
    }
}

void frmDisplay::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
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
    emit closed();
}
