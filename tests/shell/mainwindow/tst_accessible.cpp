// SPDX-License-Identifier: GPL-3.0-or-later
#include "desktopScreen.h"
#include "kalvexTest.h"
#include "productInfo.h"
#include "shell/about/frmAbout.h"
#include "shell/errors/messageBox.h"
#include "shell/help/frmHelp.h"
#include "shell/mainwindow/frmMain.h"
#include "shell/widgets/colors.h"
#include "shell/widgets/programIcon.h"
#include "shell/widgets/richTextView.h"
#include "testHooks.h"
#include "voice/frmVoices.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

// What a screen reader hears of the main window, read through the
// accessibility interfaces the toolkit gives it, and what the desktop learns
// of the running program.
class TestAccessible : public KalvexTest
{
    Q_OBJECT

    static QAccessibleInterface *of(QWidget *w)
    {
        QAccessibleInterface *i = QAccessible::queryAccessibleInterface(w);
        if (!i)
            qWarning("no accessible interface for %s", qPrintable(w->objectName()));
        return i;
    }
    static QString nameOf(QWidget *w) { return of(w)->text(QAccessible::Name); }
    static QAccessibleInterface *of(const ColorButtonElement &b) { return b.accessibleInterface(); }
    static QString nameOf(const ColorBoxElement &b) { return b.accessibleInterface()->text(QAccessible::Name); }

private slots:
    void numberButtonsSayTheirLetterAndWhetherCalled_data()
    {
        QTest::addColumn<int>("number");
        QTest::addColumn<QString>("name");
        QTest::newRow("1") << 1 << "B 1";
        QTest::newRow("7") << 7 << "B 7";
        QTest::newRow("15") << 15 << "B 15";
        QTest::newRow("16") << 16 << "I 16";
        QTest::newRow("45") << 45 << "N 45";
        QTest::newRow("46") << 46 << "G 46";
        QTest::newRow("75") << 75 << "O 75";
    }
    void numberButtonsSayTheirLetterAndWhetherCalled()
    {
        QFETCH(int, number);
        QFETCH(QString, name);
        const ColorButtonElement &button = ui(f)->cButt[size_t(number)];
        QAccessibleInterface *i = of(button);
        QCOMPARE(i->text(QAccessible::Name), name);
        // The copies read as the designed button does.
        QCOMPARE(i->role(), of(ui(f)->cButt[1])->role());
        // The caption stays the bare number.
        QCOMPARE(button.text(), QString::number(number));
        // A button that can be checked; it is while its number is called.
        QVERIFY(i->state().checkable);
        QVERIFY(!i->state().checked);

        clickElement(button);
        QCOMPARE(callRegister(f).Called[size_t(number)], qint16(1));
        QVERIFY(i->state().checked);
        // Another button is not touched.
        QVERIFY(!of(ui(f)->cButt[size_t(number % 75 + 1)])->state().checked);

        // Un-called after the question: not checked again.
        TestHooks::queueMessageBoxAnswer(QMessageBox::Yes);
        clickElement(button);
        QCOMPARE(callRegister(f).Called[size_t(number)], qint16(0));
        QVERIFY(!i->state().checked);
        TestHooks::clearShownMessageBoxes();
    }

    void aCancelledUncallStaysChecked()
    {
        clickElement(ui(f)->cButt[12]);
        TestHooks::queueMessageBoxAnswer(QMessageBox::No);
        clickElement(ui(f)->cButt[12]);
        QCOMPARE(callRegister(f).Called[12], qint16(1));
        QVERIFY(of(ui(f)->cButt[12])->state().checked);
        TestHooks::clearShownMessageBoxes();
    }

    // A pattern's shading darkens a button without calling its number: the
    // button reads as not checked and "not in play"; a call reads as
    // checked whether shaded or not, and lifting the pattern takes the
    // description away.
    void shadedNumbersReadAsNotInPlay_data()
    {
        QTest::addColumn<int>("number");
        QTest::addColumn<bool>("called");
        QTest::newRow("1, the designed button, shaded") << 1 << false;
        QTest::newRow("1, the designed button, called and shaded") << 1 << true;
        QTest::newRow("70, a copy, shaded") << 70 << false;
        QTest::newRow("70, a copy, called and shaded") << 70 << true;
    }
    void shadedNumbersReadAsNotInPlay()
    {
        QFETCH(int, number);
        QFETCH(bool, called);
        const ColorButtonElement &button = ui(f)->cButt[size_t(number)];
        const ColorButtonElement &unshaded = ui(f)->cButt[30];
        QAccessibleInterface *i = of(button);
        QCOMPARE(i->text(QAccessible::Description), QString());
        if (called)
            clickElement(button);
        clickElement(unshaded);
        QTest::mouseClick(ui(f)->cDemoButt[9], Qt::LeftButton); // Inside Box: B and O out of play

        QCOMPARE(button.BackColor(), called ? Colors::ButtonShadow : Colors::NotInPlay);
        QCOMPARE(i->state().checked, called);
        QCOMPARE(i->text(QAccessible::Description), called ? QString() : QStringLiteral("not in play"));
        QVERIFY(of(unshaded)->state().checked);
        QCOMPARE(of(unshaded)->text(QAccessible::Description), QString());
        QVERIFY(!of(ui(f)->cButt[31])->state().checked);
        QCOMPARE(of(ui(f)->cButt[31])->text(QAccessible::Description), QString());

        // The same pattern again turns it off.
        QTest::mouseClick(ui(f)->cDemoButt[9], Qt::LeftButton);
        QCOMPARE(i->state().checked, called);
        QCOMPARE(i->text(QAccessible::Description), QString());
        QVERIFY(of(unshaded)->state().checked);
    }

    // The pattern "Bingo" and the announcement share a caption; their
    // descriptions tell them apart.
    void theTwoBingoButtonsAreToldApart()
    {
        QPushButton *pattern = ui(f)->cDemoButt[1];
        QCOMPARE(pattern->text(), QStringLiteral("Bingo"));
        QCOMPARE(ui(f)->cBingo->text(), QStringLiteral("Bingo"));
        QCOMPARE(nameOf(pattern), QStringLiteral("Bingo"));
        QCOMPARE(nameOf(ui(f)->cBingo), QStringLiteral("Bingo"));
        QCOMPARE(of(pattern)->text(QAccessible::Description), QStringLiteral("Winning pattern"));
        QCOMPARE(of(ui(f)->cBingo)->text(QAccessible::Description), QStringLiteral("Announce BINGO"));
    }

    // The chosen pattern's button says it is chosen; choosing another, or
    // the same again, moves or takes the checked state away.
    void theChosenPatternIsChecked()
    {
        const auto checkedButtons = [this] {
            QList<int> checked;
            for (int p = 1; p <= 21; ++p) {
                if (of(ui(f)->cDemoButt[size_t(p)])->state().checked)
                    checked << p;
            }
            return checked;
        };
        QCOMPARE(checkedButtons(), QList<int>());
        QTest::mouseClick(ui(f)->cDemoButt[4], Qt::LeftButton);
        QCOMPARE(checkedButtons(), QList<int> {4});
        QTest::mouseClick(ui(f)->cDemoButt[12], Qt::LeftButton);
        QCOMPARE(checkedButtons(), QList<int> {12});
        QTest::mouseClick(ui(f)->cDemoButt[12], Qt::LeftButton);
        QCOMPARE(checkedButtons(), QList<int>());
        // From the keyboard as well.
        ui(f)->cDemoButt[7]->setFocus(Qt::TabFocusReason);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        QCOMPARE(checkedButtons(), QList<int> {7});
    }

    void controlsAreNamedByTheirLabels_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("name");
        QTest::newRow("entry box") << "Text1"
                                   << "Number entry";
        QTest::newRow("font size") << "iFontSize"
                                   << "Font Size";
        QTest::newRow("interval") << "cboSec"
                                  << "Auto Draw Every ... Seconds";
        QTest::newRow("players' board") << "RTB2"
                                        << "Players' board";
        QTest::newRow("players' board letters") << "RTB1"
                                                << "Players' board letters";
        QTest::newRow("current number") << "RTB3"
                                        << "Current number";
        QTest::newRow("past numbers") << "RTB4"
                                      << "Past numbers";
    }
    void controlsAreNamedByTheirLabels()
    {
        QFETCH(QString, control);
        QFETCH(QString, name);
        QWidget *w = f->findChild<QWidget *>(control);
        QVERIFY(w);
        QCOMPARE(nameOf(w), name);
        // A combo box's text is its value.
        if (auto *box = qobject_cast<QComboBox *>(w)) {
            QCOMPARE(of(w)->role(), QAccessible::ComboBox);
            QCOMPARE(of(w)->text(QAccessible::Value), box->currentText());
        }
    }

    void theFocusedEntryBoxIsNamed()
    {
        QCOMPARE(QApplication::focusWidget(), ui(f)->Text1);
        QCOMPARE(nameOf(QApplication::focusWidget()), QStringLiteral("Number entry"));
    }

    void cardCellsSayTheirPlaceAndColour()
    {
        QCOMPARE(nameOf(ui(f)->tDemo[1]), QStringLiteral("Row 1, column 1, white"));
        QCOMPARE(nameOf(ui(f)->tDemo[7]), QStringLiteral("Row 2, column 2, white"));
        QCOMPARE(nameOf(ui(f)->tDemo[25]), QStringLiteral("Row 5, column 5, white"));
        clickElement(ui(f)->tDemo[7]);
        QCOMPARE(nameOf(ui(f)->tDemo[7]), QStringLiteral("Row 2, column 2, black"));
        // A pattern paints the card: the names follow. Four Corner blacks
        // the corners only.
        cDemoButt_Click(f, 2);
        QCOMPARE(nameOf(ui(f)->tDemo[1]), QStringLiteral("Row 1, column 1, black"));
        QCOMPARE(nameOf(ui(f)->tDemo[5]), QStringLiteral("Row 1, column 5, black"));
        QCOMPARE(nameOf(ui(f)->tDemo[7]), QStringLiteral("Row 2, column 2, white"));
    }

    // The running program names its desktop entry, and every window it
    // opens carries the program's icon.
    void windowsAreLinkedToTheDesktopEntry()
    {
        QCOMPARE(QGuiApplication::desktopFileName(), QString::fromUtf8(ProductInfo::desktopId));
        QTemporaryDir dir;
        const QString help = dir.filePath(QStringLiteral("help.txt"));
        QFile file(help);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("Help\n");
        file.close();
        TestHooks::setHelpFilePath(help);
        ui(f)->mnuHelp->trigger();
        TestHooks::setHelpFilePath(QString());
        QVERIFY(TestHooks::shownMessageBoxes().isEmpty());
        ui(f)->mnuAbout->trigger();
        ui(f)->mnuSpeak->trigger();
        const QImage icon = programIcon().pixmap(32).toImage();
        for (QWidget *w : std::initializer_list<QWidget *> {f, helpWindow(f), aboutWindow(f), voiceWindow(f)}) {
            QVERIFY(w);
            QVERIFY2(!w->windowIcon().isNull(), qPrintable(w->objectName()));
            QCOMPARE(w->windowIcon().pixmap(32).toImage(), icon);
        }
    }
};

KALVEX_DESKTOP_TEST_MAIN(TestAccessible)
#include "tst_accessible.moc"
