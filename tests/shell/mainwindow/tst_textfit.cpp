// SPDX-License-Identifier: GPL-3.0-or-later
#include "announce/frmBingo.h"
#include "desktopScreen.h"
#include "kalvexTest.h"
#include "linkedEspeakVoice.h"
#include "mainWindowAccess.h"
#include "shell/about/frmAbout.h"
#include "shell/errors/messageBox.h"
#include "shell/help/frmHelp.h"
#include "shell/mainwindow/frmMain.h"
#include "shell/mainwindow/layoutFit.h"
#include "shell/widgets/richTextView.h"
#include "shell/widgets/textFit.h"
#include "testHooks.h"
#include "voice/frmVoices.h"

#include <QAbstractTextDocumentLayout>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDeadlineTimer>
#include <QDir>
#include <QHash>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QStyleOption>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QtMath>

// Every text of the main window drawn whole at every factor its layout can
// choose: the current number, the past numbers and the announced word,
// checked against the room their views give them as the views lay them out.
class TestTextFit : public KalvexTest
{
    Q_OBJECT

    // Why the view's text is not whole, or empty when it is: each paragraph
    // on no more lines than it may take, each line within the room's width,
    // the last line's baseline within its height.
    static QString cut(RichTextView *view, int mostLines)
    {
        QTextDocument *doc = view->document();
        doc->documentLayout()->documentSize();
        const QSizeF room = TextFit::room(view);
        const double margin = doc->documentMargin();
        double lastBaseline = 0;
        for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
            QTextLayout *layout = block.layout();
            if (layout->lineCount() > mostLines)
                return QStringLiteral("\"%1\" takes %2 lines").arg(block.text()).arg(layout->lineCount());
            const QPointF at = doc->documentLayout()->blockBoundingRect(block).topLeft();
            for (int i = 0; i < layout->lineCount(); ++i) {
                const QTextLine line = layout->lineAt(i);
                if (line.naturalTextWidth() > room.width() + 0.01)
                    return QStringLiteral("\"%1\" is %2 wide in %3")
                        .arg(block.text())
                        .arg(line.naturalTextWidth())
                        .arg(room.width());
                lastBaseline = at.y() + line.y() + line.ascent() - margin;
            }
        }
        if (lastBaseline > room.height() + 0.01)
            return QStringLiteral("the text is %1 high in %2").arg(lastBaseline).arg(room.height());
        return QString();
    }

    // Why the captions and list values of a window's area are not drawn
    // whole, with `more` texts some of its controls can show.
    static QStringList captionFaults(QWidget *client, const QHash<QWidget *, QStringList> &more)
    {
        QStringList faults;
        const QList<QWidget *> controls = client->findChildren<QWidget *>();
        for (QWidget *w : controls) {
            if (!w->isVisible() || w->objectName() == QLatin1String("Text1"))
                continue;
            QString text;
            QRect room;
            QStyleOption opt;
            opt.initFrom(w);
            if (auto *label = qobject_cast<QLabel *>(w)) {
                text = label->text();
                room = label->contentsRect();
            } else if (auto *box = qobject_cast<QCheckBox *>(w)) {
                QStyleOptionButton o;
                o.initFrom(box);
                o.text = box->text();
                text = box->text();
                room = box->style()->subElementRect(QStyle::SE_CheckBoxContents, &o, box);
            } else if (auto *button = qobject_cast<QPushButton *>(w)) {
                QStyleOptionButton o;
                o.initFrom(button);
                o.text = button->text();
                text = QString(button->text()).remove(QLatin1Char('&'));
                room = button->style()->subElementRect(QStyle::SE_PushButtonContents, &o, button);
            } else if (auto *combo = qobject_cast<QComboBox *>(w)) {
                QStyleOptionComboBox o;
                o.initFrom(combo);
                o.editable = combo->isEditable();
                room = combo->style()->subControlRect(QStyle::CC_ComboBox, &o, QStyle::SC_ComboBoxEditField, combo);
                // The font-size box takes any size from 5 to 100 typed.
                QStringList values;
                for (int i = 0; i < combo->count(); ++i)
                    values << combo->itemText(i);
                values << more.value(combo);
                for (const QString &v : values) {
                    if (w->fontMetrics().horizontalAdvance(v) > w->fontMetrics().horizontalAdvance(text))
                        text = v;
                }
            } else {
                continue;
            }
            const QFontMetricsF metrics(w->font(), w);
            const QString name = w->objectName();
            if (metrics.capHeight() < LayoutFit::smallestCapPixels - 0.01)
                faults << QStringLiteral("%1: capitals %2 px high").arg(name).arg(metrics.capHeight());
            const double wide = metrics.horizontalAdvance(text);
            if (wide > room.width())
                faults << QStringLiteral("%1: \"%2\" %3 px wide in %4").arg(name, text).arg(wide).arg(room.width());
            if (metrics.ascent() + metrics.descent() > room.height() + 1)
                faults << QStringLiteral("%1: \"%2\" %3 px high in %4")
                              .arg(name, text)
                              .arg(metrics.ascent() + metrics.descent())
                              .arg(room.height());
            // The text where it is drawn, in the client area: nothing laid
            // over it hides part of it, and the window holds it.
            QRect drawn(room.topLeft(), QSize(qCeil(wide), room.height()));
            if (qobject_cast<QPushButton *>(w) || qobject_cast<QLabel *>(w))
                drawn.moveLeft(room.left() + (room.width() - drawn.width()) / 2 * (qobject_cast<QLabel *>(w) ? 0 : 1));
            drawn = QRect(w->mapTo(client, drawn.topLeft()), drawn.size());
            if (!client->rect().contains(drawn))
                faults << QStringLiteral("%1: drawn outside the window").arg(name);
            for (QWidget *other : controls) {
                if (other == w || !other->isVisible() || other->parentWidget() != w->parentWidget()
                    || other->objectName() == QLatin1String("Text1") || w->isAncestorOf(other)
                    || other->isAncestorOf(w))
                    continue;
                const QRect place(other->mapTo(client, QPoint(0, 0)), other->size());
                if (place.intersects(drawn))
                    faults << QStringLiteral("%1: \"%2\" under %3").arg(name, text, other->objectName());
            }
        }
        return faults;
    }

    // Where the compositor shows the window titled `title`, as its scene
    // graph says, or an empty rectangle while it shows none.
    static QRect placeOnOutput(const QString &title)
    {
        QProcess graph;
        graph.start(QStringLiteral("weston-debug"), {QStringLiteral("scene-graph")});
        if (!graph.waitForFinished(30000))
            return QRect();
        const QStringList lines = QString::fromUtf8(graph.readAllStandardOutput()).split(QLatin1Char('\n'));
        const QRegularExpression position(
            QStringLiteral("position: \\((-?\\d+), (-?\\d+)\\) -> \\((-?\\d+), (-?\\d+)\\)"));
        for (int i = 0; i + 1 < lines.size(); ++i) {
            if (!lines[i].contains(QStringLiteral("top-level window '%1'").arg(title)))
                continue;
            const QRegularExpressionMatch m = position.match(lines[i + 1]);
            if (m.hasMatch())
                return QRect(QPoint(m.captured(1).toInt(), m.captured(2).toInt()),
                             QPoint(m.captured(3).toInt() - 1, m.captured(4).toInt() - 1));
        }
        return QRect();
    }

    // The output as the compositor shows it.
    static QImage outputShot()
    {
        QTemporaryDir dir;
        QProcess shooter;
        shooter.setWorkingDirectory(dir.path());
        shooter.start(QStringLiteral("weston-screenshooter"), {});
        if (!shooter.waitForFinished(30000))
            return QImage();
        const QStringList shots = QDir(dir.path()).entryList({QStringLiteral("*.png")});
        return shots.isEmpty() ? QImage() : QImage(dir.filePath(shots.first()));
    }

    // The ink of each column of the window's title bar (how much darker
    // than a light grey its pixels are), from
    // `from` to `to` columns off its centre, as the frame draws them on the
    // output; false while the compositor shows no title there.
    static bool titleInk(QWidget &w, int from, int to, QList<int> *ink)
    {
        const int bar = w.windowHandle()->frameMargins().top();
        for (QDeadlineTimer deadline(120000); !deadline.hasExpired(); QTest::qWait(50)) {
            const QRect place = placeOnOutput(w.windowTitle());
            const QImage shot = outputShot();
            if (place.isEmpty() || shot.isNull() || bar <= 0)
                continue;
            ink->clear();
            const int centre = place.left() + place.width() / 2;
            int total = 0;
            for (int x = centre + from; x <= centre + to; ++x) {
                int n = 0;
                for (int y = place.top(); y < place.top() + bar; ++y)
                    n += shot.rect().contains(x, y) ? qMax(0, 160 - qGray(shot.pixel(x, y))) : 0;
                ink->append(n);
                total += n;
            }
            if (total > 0)
                return true;
        }
        return false;
    }

    static QString columns(const QList<int> &ink)
    {
        QStringList out;
        for (int n : ink)
            out << QString::number(n);
        return out.join(QLatin1Char(' '));
    }

    static void factors()
    {
        QTest::addColumn<double>("factor");
        // From the smallest factor the layout chooses to the design size.
        for (double k : {0.616, 0.62, 0.65, 0.7, 0.75, 0.8, 0.85, 0.9, 0.95, 1.0})
            QTest::addRow("%.3f", k) << k;
    }

private slots:
    // Each caption and list value of the desk at every factor: its text,
    // with its widest value, within the room its control draws it in, and
    // in no control placed over it; never smaller than the readable size.
    void everyCaptionShowsWhole_data() { factors(); }
    void everyCaptionShowsWhole()
    {
        QFETCH(double, factor);
        MainWindowAccess::setLayoutFactor(f, factor);
        // The widest texts the labels show.
        ui(f)->lblAutoCall->setText(QStringLiteral("Auto Call In : 20"));
        ui(f)->lblAutoCall->adjustSize();
        ui(f)->lblCallCnt->setText(QStringLiteral("Balls Called: 75"));
        ui(f)->lblCallCnt->adjustSize();
        const QStringList faults = captionFaults(f->centralWidget(), {{ui(f)->iFontSize, {QStringLiteral("100")}}});
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
    }

    void theCurrentNumberShowsWhole_data() { factors(); }
    void theCurrentNumberShowsWhole()
    {
        QFETCH(double, factor);
        MainWindowAccess::setLayoutFactor(f, factor);
        for (qint16 n = 1; n <= 75; ++n) {
            MainWindowAccess::editLastPress(f, n);
            const QString why = cut(ui(f)->RTB3, 1);
            QVERIFY2(why.isEmpty(), qPrintable(why));
        }
        // Never smaller than it needs to be: at the design size it is the
        // designed size.
        if (factor == 1.0)
            QCOMPARE(ui(f)->RTB3->font().pointSizeF(), 95.25);
    }

    void thePastNumbersShowWhole_data() { factors(); }
    void thePastNumbersShowWhole()
    {
        QFETCH(double, factor);
        MainWindowAccess::setLayoutFactor(f, factor);
        // The widest four, and the narrower ones that pad to the same width.
        for (qint16 n : {71, 72, 73, 74, 75, 1, 2, 3, 4, 5}) {
            MainWindowAccess::editLastPress(f, n);
            const QString why = cut(ui(f)->RTB4, 2);
            QVERIFY2(why.isEmpty(), qPrintable(why));
        }
    }

    void bingoShowsWholeInEveryPhase_data() { factors(); }
    void bingoShowsWholeInEveryPhase()
    {
        QFETCH(double, factor);
        MainWindowAccess::setLayoutFactor(f, factor);
        QTest::mouseClick(ui(f)->cBingo, Qt::LeftButton);
        frmBingo *b = bingoWindow(f);
        QVERIFY(b && b->isVisible());
        QString why = cut(ui(b)->RTB1, 1);
        QVERIFY2(why.isEmpty(), qPrintable(QStringLiteral("opening: ") + why));
        // A full cycle and the white tick before it.
        for (int tick = 0; tick < 14; ++tick) {
            b->Timer1_Timer();
            why = cut(ui(b)->RTB1, 1);
            QVERIFY2(why.isEmpty(), qPrintable(QStringLiteral("tick %1: %2").arg(tick).arg(why)));
        }
        b->close();
    }

    // The question's title, "Clear Board", is drawn whole in a frame that
    // puts it beside three buttons in a bold and larger font, as Wayland's
    // does, however short the question.
    // The About box's captions, at its own size.
    void theAboutBoxShowsItsCaptionsWhole()
    {
        ui(f)->mnuAbout->trigger();
        QTRY_VERIFY(aboutWindow(f) && aboutWindow(f)->isVisible());
        const QStringList faults = captionFaults(aboutWindow(f), {});
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
    }

    // The voice window lists the engine's own voices, whose names are far
    // longer than a test's: each name, the captions and the buttons whole.
    void theVoiceWindowShowsItsCaptionsAndVoicesWhole()
    {
        TestHooks::setVoiceFactory([]() -> std::unique_ptr<ProgramVoice> { return LinkedEspeakVoice::open(); });
        ui(f)->mnuSpeak->trigger();
        frmVoices *w = voiceWindow(f);
        QVERIFY(w);
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QListWidget *list = ui(w)->List1;
        QVERIFY2(list->count() > 0, "the engine lists no voice");
        QStringList faults = captionFaults(w, {});
        const QFontMetricsF metrics(list->font(), list);
        // Beside the text, the item's margins on both sides.
        const int margins = 2 * (list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1);
        for (int i = 0; i < list->count(); ++i) {
            const QString name = list->item(i)->text();
            const double wide = metrics.horizontalAdvance(name) + margins;
            if (wide > list->viewport()->width())
                faults << QStringLiteral("List1: \"%1\" %2 px wide in %3")
                              .arg(name)
                              .arg(wide)
                              .arg(list->viewport()->width());
        }
        if (metrics.capHeight() < LayoutFit::smallestCapPixels - 0.01)
            faults << QStringLiteral("List1: capitals %1 px high").arg(metrics.capHeight());
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
        w->close();
    }

    // The help window with the help text the program ships: its commands
    // on the bar, and every line of the text within the view's width (it
    // scrolls down, never across).
    void theHelpWindowShowsItsCommandsAndTextWhole()
    {
        TestHooks::setHelpFilePath(QStringLiteral(KALVEX_HELP_TXT));
        ui(f)->mnuHelp->trigger();
        TestHooks::setHelpFilePath(QString());
        frmHelp *w = helpWindow(f);
        QVERIFY(w);
        QVERIFY(QTest::qWaitForWindowExposed(w));
        QStringList faults;
        QMenuBar *bar = w->menuBar();
        for (QAction *a : bar->actions()) {
            const QFontMetricsF metrics(bar->font(), bar);
            const QString text = QString(a->text()).remove(QLatin1Char('&'));
            const QRect place = bar->actionGeometry(a);
            if (metrics.horizontalAdvance(text) > place.width())
                faults << QStringLiteral("\"%1\" %2 px wide in %3")
                              .arg(text)
                              .arg(metrics.horizontalAdvance(text))
                              .arg(place.width());
            if (!bar->rect().contains(place))
                faults << QStringLiteral("\"%1\" outside the bar").arg(text);
            if (metrics.capHeight() < LayoutFit::smallestCapPixels - 0.01)
                faults << QStringLiteral("\"%1\": capitals %2 px high").arg(text).arg(metrics.capHeight());
        }
        RichTextView *view = ui(w)->txtHelp;
        QTextDocument *doc = view->document();
        QVERIFY2(doc->characterCount() > 100, "the help text did not load");
        doc->documentLayout()->documentSize();
        const double room = view->viewport()->width() - 2 * doc->documentMargin();
        for (QTextBlock block = doc->begin(); block.isValid(); block = block.next()) {
            QTextLayout *layout = block.layout();
            for (int i = 0; i < layout->lineCount(); ++i) {
                if (layout->lineAt(i).naturalTextWidth() > room + 0.01) {
                    faults << QStringLiteral("\"%1\" %2 px wide in %3")
                                  .arg(block.text().left(40))
                                  .arg(layout->lineAt(i).naturalTextWidth())
                                  .arg(room);
                    break;
                }
            }
        }
        if (view->horizontalScrollBar()->maximum() > 0)
            faults << QStringLiteral("the text scrolls across");
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
        w->close();
    }

    // On Wayland the window's frame draws the title, centred on the window
    // and cut short of its buttons: "Clear Board" on the question's frame
    // reads column by column as on a frame far wider than the title.
    void theQuestionsFrameShowsItsTitleWhole()
    {
        if (QGuiApplication::platformName() != QLatin1String("wayland"))
            QSKIP("the frame is the window system's own here");
        const QString title = QStringLiteral("Clear Board");
        const QFontMetrics metrics(QApplication::font());
        // Room either side of the centre for the title in any font the
        // frame draws it in.
        const int half = metrics.horizontalAdvance(title);
        QWidget wide(nullptr, Qt::Dialog);
        wide.setWindowTitle(title);
        wide.resize(8 * half, 120);
        wide.show();
        QVERIFY(QTest::qWaitForWindowExposed(&wide));
        // The frame drawn, and drawn again alike: not a frame half drawn.
        QList<int> whole;
        QList<int> again;
        for (QDeadlineTimer deadline(120000); !deadline.hasExpired() && (whole.isEmpty() || whole != again);) {
            again = whole;
            QVERIFY2(titleInk(wide, -half, half, &whole), "no title on the wide frame");
        }
        QCOMPARE(whole, again);
        wide.close();

        QMessageBox box(QMessageBox::Question, title, QStringLiteral("Clear 71?"), QMessageBox::Yes | QMessageBox::No);
        MessageBox::widenForTitle(box);
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        // Its letters may stand half a pixel apart, their ink shared out
        // differently between neighbouring columns: three columns together
        // keep most of theirs, and no ink stands where the whole title has
        // none (a pixel's worth at most).
        const auto alike = [&whole](const QList<int> &ink) {
            for (int i = 1; i + 1 < whole.size(); ++i) {
                const int expected = whole[i - 1] + whole[i] + whole[i + 1];
                const int got = ink.value(i - 1) + ink.value(i) + ink.value(i + 1);
                if (qAbs(got - expected) > expected / 4 + 160)
                    return false;
            }
            return true;
        };
        // The frame's width and the window's may centre a column apart.
        // Read until the frame shows the title whole: a cut one stays cut.
        QList<int> shown;
        bool same = false;
        for (QDeadlineTimer deadline(60000); !deadline.hasExpired() && !same;) {
            QVERIFY2(titleInk(box, -half - 1, half + 1, &shown), "no title on the question's frame");
            for (int shift = 0; shift <= 2 && !same; ++shift)
                same = alike(shown.mid(shift, whole.size()));
        }
        QVERIFY2(same,
                 qPrintable(QStringLiteral("the title's ink, column by column: %1 on the question, %2 whole")
                                .arg(columns(shown), columns(whole))));
        box.close();
    }

    void theQuestionIsWideEnoughForItsTitle()
    {
        QMessageBox box(QMessageBox::Question, QStringLiteral("Clear Board"), QStringLiteral("Clear 71?"),
                        QMessageBox::Yes | QMessageBox::No);
        MessageBox::widenForTitle(box);
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        QFont title = box.font();
        title.setBold(true);
        title.setPointSizeF(title.pointSizeF() * 1.25);
        // Three buttons at one side, and the same room at the other, where the
        // frame centres the title.
        const int buttons = 2 * 3 * 32;
        QVERIFY2(box.width() >= QFontMetrics(title).horizontalAdvance(box.windowTitle()) + buttons,
                 qPrintable(QString::number(box.width())));
        box.close();
    }
};

KALVEX_DESKTOP_TEST_MAIN(TestTextFit)

#include "tst_textfit.moc"
