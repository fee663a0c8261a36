/*
 * Starts the whole application window for each test and compares it with its design tables and
 * with fixed figures. init builds a fixture and takes the window from it, the test drives or
 * inspects that window, and cleanup deletes the fixture, so no test inherits the state of another.
 * Positions in the tables are in twips and pass through Twips before they are compared with
 * pixels. Checks that depend on the event loop poll with the QTRY macros, and the plain
 * comparisons after them rely on that wait.
 */
#include "kalvexFixture.h"
#include "shell/colorButton.h"
#include "shell/frmMain.h"
#include "shell/mainWindowLayout.h"
#include "shell/richTextView.h"
#include "shell/twips.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QTest>
#include <QTimer>

// The main window as designed: every control at its place, the menus, the
// tab order, and the board following the window's size.
class TestMainWindow : public QObject
{
    Q_OBJECT

    KalvexFixture *m_kalvex = nullptr;
    // Set by init for each test and not cleared by cleanup, so it may be used only between the
    // two.
    frmMain *f = nullptr;

    QWidget *control(const char *name) { return f->findChild<QWidget *>(QString::fromLatin1(name)); }

private slots:
    // Qt Test runs init and cleanup around each data row too, so a table of controls starts the
    // window once per row.
    void init()
    {
        m_kalvex = new KalvexFixture;
        f = m_kalvex->start();
    }
    void cleanup()
    {
        delete m_kalvex;
        m_kalvex = nullptr;
    }

    void windowOpensCentredAtItsDesignSize()
    {
        QCOMPARE(f->windowTitle(), QStringLiteral("Kalvex"));
        QCOMPARE(f->centralWidget()->size(), QSize(1282, 674));
        QCOMPARE(f->height(), 674 + f->menuBar()->height());
        // Centred from the size known before the window is shown; a frame
        // the window system adds afterwards may shift it by half its width.
        const QRect screen = f->screen()->geometry();
        // What the window system adds around the window. With a frame 16 pixels wide the centre
        // may be off by 16 / 2 + 1 = 9 pixels; the extra pixel covers the rounding of centres to
        // whole numbers.
        const QSize frame = f->frameGeometry().size() - f->size();
        QVERIFY(qAbs(f->frameGeometry().center().x() - screen.center().x()) <= frame.width() / 2 + 1);
        QVERIFY(qAbs(f->frameGeometry().center().y() - screen.center().y()) <= frame.height() / 2 + 1);
    }

    void controlsStandWhereTheDesignPutsThem_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QRect>("place");
        for (const auto &c : MainWindowLayout::controls)
            QTest::newRow(c.name) << QString::fromLatin1(c.name) << QString::fromLatin1(c.caption)
                                  << Twips::rect(c.left, c.top, c.width, c.height);
        // These buttons are found by an indexed object name, such as cDemoButt(3) for index 3, and
        // share one height, which is why their table has no height of its own.
        for (const auto &b : MainWindowLayout::patternButtons)
            QTest::newRow(b.caption) << QStringLiteral("cDemoButt(%1)").arg(b.index) << QString::fromLatin1(b.caption)
                                     << Twips::rect(b.left, b.top, b.width, MainWindowLayout::patternButtonHeight);
    }
    void controlsStandWhereTheDesignPutsThem()
    {
        QFETCH(QString, name);
        QFETCH(QString, caption);
        QFETCH(QRect, place);
        // The lookup goes by object name through all descendants, so a renamed control fails here
        // even if it stands in the right place.
        QWidget *w = f->findChild<QWidget *>(name);
        QVERIFY2(w, qPrintable(name));
        QVERIFY(w->isVisible());
        if (name == QLatin1String("RTB1") || name == QLatin1String("RTB2")) {
            QCOMPARE(w->pos(), place.topLeft()); // their size follows the window
            return;
        }
        if (auto *label = qobject_cast<QLabel *>(w)) {
            // Labels size themselves to their text.
            QCOMPARE(w->pos(), place.topLeft());
            // The caption of lblAutoCall is left out of the comparison; designStateOfTheControls
            // checks that this label starts out empty.
            if (name != QLatin1String("lblAutoCall"))
                QCOMPARE(label->text(), caption);
            return;
        }
        // Place and size must both match for all that is left, but a caption is compared only
        // where the control is a button.
        QCOMPARE(w->geometry(), place);
        if (auto *button = qobject_cast<QAbstractButton *>(w))
            QCOMPARE(button->text(), caption);
    }

    void designStateOfTheControls()
    {
        QVERIFY(!f->cPause->isEnabled());
        QCOMPARE(f->cPause->text(), QStringLiteral("&Pause"));
        QVERIFY(!f->chkAutoCall->isChecked());
        QVERIFY(!f->chkMakeVoiceCall->isChecked());
        QCOMPARE(f->lblAutoCall->text(), QString());
        QVERIFY(f->iFontSize->isEditable());
        QVERIFY(!f->cboSec->isEditable());
        QCOMPARE(f->cboSec->count(), 14);
        QCOMPARE(f->iFontSize->count(), 16);
        QVERIFY(!f->Timer1->isActive());
        QCOMPARE(f->Timer1->interval(), 100);
        QVERIFY(!f->Timer2->isActive());
        QCOMPARE(f->Timer2->interval(), 1000);
        for (RichTextView *v : {f->RTB1, f->RTB2, f->RTB3, f->RTB4, f->RTB5})
            QCOMPARE(v->BackColor(), 0x8000000Fu);
        QCOMPARE(f->RTB3->font().family(), QStringLiteral("Courier New"));
        // Exact comparison works because quarters of a point have an exact binary form.
        QCOMPARE(f->RTB3->font().pointSizeF(), 95.25);
        QCOMPARE(f->RTB4->font().pointSizeF(), 39.75);
        QVERIFY(f->RTB3->font().bold());
    }

    // The box is covered, not hidden with hide(), because a hidden widget cannot hold the keyboard
    // focus.
    void theEntryBoxIsHiddenUnderThePatternCardAndHoldsTheFocus()
    {
        QCOMPARE(QApplication::focusWidget(), f->Text1);
        QVERIFY(f->Frame1->geometry().contains(f->Text1->geometry()));
        // Qt keeps sibling widgets in stacking order in this list, so a later child is drawn over
        // an earlier one. Frame1 must come after Text1, and must fill its background, or the box
        // would show through.
        const QObjectList order = f->centralWidget()->children();
        QVERIFY(order.indexOf(f->Text1) < order.indexOf(f->Frame1));
        QVERIFY(f->Frame1->autoFillBackground());
    }

    void tabOrderFollowsTheDesign()
    {
        QStringList expected {"Text1",         "cButt(1)",      "iFontSize",     "cmdClear",         "RTB2",
                              "RTB1",          "RTB3",          "RTB4",          "cDemoButt(2)",     "cDemoButt(1)",
                              "cDemoButt(4)",  "cDemoButt(5)",  "cDemoButt(6)",  "cDemoButt(3)",     "cDemoButt(8)",
                              "cDemoButt(9)",  "cDemoButt(7)",  "cDemoButt(10)", "cDemoButt(11)",    "cDemoButt(12)",
                              "cDemoButt(13)", "cDemoButt(14)", "cDemoButt(17)", "cDemoButt(19)",    "cDemoButt(20)",
                              "cDemoButt(21)", "cDemoButt(18)", "cDemoButt(16)", "cDemoButt(15)",    "RTB5",
                              "cRandNum",      "chkAutoCall",   "cboSec",        "chkMakeVoiceCall", "cPause",
                              "cBingo",        "cButt(2)",      "cButt(3)"};
        QStringList actual;
        QWidget *w = f->Text1;
        // The focus chain is a ring, so the walk is bounded by the expected count. With too few
        // stops it comes round to Text1 again, and the repeated names fail the comparison.
        while (actual.size() < expected.size()) {
            actual << w->objectName();
            do {
                // Steps over widgets that are no tab stop by design: those without a name, those
                // that do not accept Tab, and the line edit inside the editable iFontSize, which
                // would otherwise count the combo box twice.
                w = w->nextInFocusChain();
            } while (w->objectName().isEmpty() || !(w->focusPolicy() & Qt::TabFocus) || w == f->iFontSize->lineEdit());
        }
        QCOMPARE(actual, expected);
    }

    void menusAndTheirItems()
    {
        const QList<QAction *> bar = f->menuBar()->actions();
        QCOMPARE(bar.size(), 2);
        QCOMPARE(bar[0]->text(), QStringLiteral("File"));
        QCOMPARE(bar[1]->text(), QStringLiteral("Help"));
        QStringList file;
        for (QAction *a : f->mnuFile->actions())
            file << a->text();
        // The parentheses keep the preprocessor from splitting the braced list into several macro
        // arguments at its commas.
        QCOMPARE(file, (QStringList {"Voice Options", "Shaddow Buttons", "E&xit"}));
        QStringList help;
        for (QAction *a : f->mnuHelp2->actions())
            help << a->text();
        QCOMPARE(help, (QStringList {"Help", "About"}));
        QVERIFY(!f->mnuSpeak->isChecked());
        QVERIFY(f->mnuShaddow->isChecked());
    }

    void exitByKeyboard()
    {
        // Alt selects the menu bar, Down opens File, X is Exit's access key.
        QTest::keyClick(f, Qt::Key_Alt);
        // The key goes to whichever widget has the focus, since Alt has moved it away from the
        // window.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        QTRY_VERIFY(f->mnuFile->isVisible());
        QTest::keyClick(f->mnuFile, Qt::Key_X);
        QTRY_VERIFY(f->hasEnded());
    }

    void resizeSnapsBackAndTheBoardFollows_data()
    {
        // Outer sizes, frame included; the minimum is 14025 x 9000 twips.
        QTest::addColumn<QSize>("asked");
        // At 15 twips to the pixel the minimum is 14025 / 15 = 935 by 9000 / 15 = 600. Each
        // dimension is held to its own limit, so a window too narrow keeps its height of 800.
        QTest::addColumn<QSize>("outer");
        QTest::newRow("too narrow") << QSize(500, 800) << QSize(935, 800);
        QTest::newRow("too low") << QSize(1300, 300) << QSize(1300, 600);
        QTest::newRow("both") << QSize(100, 100) << QSize(935, 600);
        QTest::newRow("larger") << QSize(1500, 900) << QSize(1500, 900);
        QTest::newRow("at the limits") << QSize(935, 600) << QSize(935, 600);
        QTest::newRow("one pixel under") << QSize(934, 599) << QSize(935, 600);
    }
    void resizeSnapsBackAndTheBoardFollows()
    {
        QFETCH(QSize, asked);
        QFETCH(QSize, outer);
        const QSize frame = f->frameGeometry().size() - f->size();
        // resize takes the size without the frame, while the table gives outer sizes, so the frame
        // is subtracted first.
        f->resize(asked - frame);
        QTRY_COMPARE(f->frameGeometry().size(), outer);
        QCOMPARE(f->RTB1->height(), Twips::toPixels(outer.height() * 15 - 3800));
        QCOMPARE(f->RTB2->height(), f->RTB1->height());
        // The board's width follows the outer width less 1050 twips: at 935 pixels that is 14025 -
        // 1050 = 12975 twips, or 865 pixels. Heights work alike, with 3800 twips taken off.
        QCOMPARE(f->RTB2->width(), Twips::toPixels(outer.width() * 15 - 1050));
        QCOMPARE(f->RTB1->pos(), QPoint(8, 191));
        QCOMPARE(f->RTB2->pos(), QPoint(48, 191));
        QCOMPARE(f->RTB2->SelStart(), 0);
    }

    void minimisingLeavesTheBoardAlone()
    {
        f->resize(1400, 800);
        // Waits until the board has followed the resize; a size recorded sooner could be the old
        // one and spoil the comparison below.
        QTRY_COMPARE(f->RTB2->width(), Twips::toPixels(f->frameGeometry().width() * 15 - 1050));
        const QSize board = f->RTB2->size();
        f->showMinimized();
        // A fixed wait, because the expected result is that nothing changes and there is no
        // condition to poll for.
        QTest::qWait(50);
        f->showNormal();
        QTest::qWait(50);
        QCOMPARE(f->RTB2->size(), board);
    }

    void maximisingStretchesTheBoard()
    {
        f->showMaximized();
        QTRY_VERIFY(f->isMaximized());
        // Read only once the window reports itself maximised, as the expected board size is worked
        // out from it by the same formulas as for an ordinary resize.
        const QSize outer = f->frameGeometry().size();
        QTRY_COMPARE(f->RTB2->width(), Twips::toPixels(outer.width() * 15 - 1050));
        QCOMPARE(f->RTB1->height(), Twips::toPixels(outer.height() * 15 - 3800));
    }
};

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
