// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "kalvexTest.h"
#include "patternPictures.h"
#include "shell/mainwindow/frmMain.h"
#include "shell/widgets/colors.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QList>
#include <QPushButton>
#include <QString>
#include <QTest>

inline const PatternPicture &pictureOf(int index)
{
    return patternPictures()[size_t(index - 1)];
}

// The steps and readings of the pattern tests: the card as a picture, the
// pattern buttons, the shading menu item and the board's marks.
class PatternTest : public KalvexTest
{
protected:
    // The card as a picture; a cell neither white nor black shows as "?".
    QString card()
    {
        QString picture = cardPicture([this](int k) { return ui(f)->tDemo[size_t(k)].BackColor() == Colors::Black; });
        for (int k = 1; k <= 25; ++k) {
            if (ui(f)->tDemo[size_t(k)].BackColor() != Colors::White
                && ui(f)->tDemo[size_t(k)].BackColor() != Colors::Black)
                picture[(k - 1) / 5 * 6 + (k - 1) % 5] = QLatin1Char('?');
        }
        return picture;
    }
    static QString whiteCard()
    {
        return cardPicture([](int) { return false; });
    }
    void choose(int p) { QTest::mouseClick(ui(f)->cDemoButt[size_t(p)], Qt::LeftButton); }
    // The columns with numbers shaded in the register; a button that does
    // not show its number's marks (dark when called, whether or not it is
    // shaded; the boards' light grey when shaded alone) adds its number in
    // brackets.
    QString shadedLetters()
    {
        QString letters;
        for (int n = 1; n <= 75; ++n) {
            const bool shaded = callRegister(f).Shaded[size_t(n)] == 1;
            if (shaded && !letters.contains(letterOf(n)))
                letters += letterOf(n);
            const bool called = callRegister(f).Called[size_t(n)] == 1;
            const quint32 look = called ? Colors::ButtonShadow : shaded ? Colors::NotInPlay : Colors::ButtonFace;
            if (ui(f)->cButt[size_t(n)].BackColor() != look)
                letters += QStringLiteral("(%1)").arg(n);
        }
        return letters;
    }
    QList<int> calledNumbers()
    {
        QList<int> called;
        for (int n = 1; n <= 75; ++n) {
            if (callRegister(f).Called[size_t(n)] == 1)
                called << n;
        }
        return called;
    }
    // The numbers the players' board shows in the colour of those out of play.
    QList<int> greyNumbers()
    {
        QList<int> grey;
        for (int n = 1; n <= 75; ++n) {
            if (m_kalvex->boardColor(n) == Colors::toQColor(Colors::NotInPlay))
                grey << n;
        }
        return grey;
    }
    static QList<int> numbersOf(const QString &letters)
    {
        QList<int> numbers;
        for (int n = 1; n <= 75; ++n) {
            if (letters.contains(letterOf(n)))
                numbers << n;
        }
        return numbers;
    }
    bool focusInEntry() { return QApplication::focusWidget() == ui(f)->Text1; }
    void setShading(bool on)
    {
        if (ui(f)->mnuShaddow->isChecked() != on)
            ui(f)->mnuShaddow->trigger();
        QCOMPARE(ui(f)->mnuShaddow->isChecked(), on);
    }
    void clearBoard()
    {
        KalvexFixture::answerNext(QMessageBox::Yes);
        QTest::mouseClick(ui(f)->cmdClear, Qt::LeftButton);
    }
};
