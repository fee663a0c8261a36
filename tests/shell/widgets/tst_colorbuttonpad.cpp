// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/widgets/buttonFace.h"
#include "shell/widgets/colorButtonPad.h"
#include "shell/widgets/colors.h"
#include "shell/widgets/dialogFont.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <memory>

// Copies of a colour button drawn as one widget must look and work as the
// buttons they stand for: each copy is drawn pixel for pixel as its face
// alone, in its own state, clicks where a button would, and reads to a screen
// reader as one.
class TestColorButtonPad : public QObject
{
    Q_OBJECT

    // Three copies in a row, 3 pixels apart, as the board spaces its buttons,
    // beside a button that takes the focus away.
    struct Fixture
    {
        QWidget window;
        QPushButton *other = nullptr;
        ColorButtonPad *pad = nullptr;

        explicit Fixture(const QFont &font = dialogFont())
        {
            std::vector<ColorButtonPad::Cell> copies;
            for (int i = 0; i < 3; ++i)
                copies.push_back({QString::number(i + 2), QRect(10 + i * 27, 10, 24, 24), Colors::ButtonFace,
                                  QStringLiteral("B %1").arg(i + 2)});
            pad = new ColorButtonPad(std::move(copies), &window);
            pad->setFont(font);
            other = new QPushButton(QStringLiteral("Other"), &window);
            other->setGeometry(10, 50, 60, 24);
            window.resize(120, 90);
            window.show();
            window.activateWindow();
            if (!QTest::qWaitForWindowActive(&window))
                qWarning("window not active");
        }

        QImage cell(int index) const
        {
            const qreal ratio = pad->devicePixelRatio();
            QImage image(pad->size() * ratio, QImage::Format_ARGB32_Premultiplied);
            image.setDevicePixelRatio(ratio);
            pad->render(&image);
            const QRect r = pad->cellRect(index);
            return image.copy(QRect(r.topLeft() * ratio, r.size() * ratio));
        }
        QPoint centre(int index) const { return pad->cellRect(index).center(); }
    };

    // The face a copy stands for, in the given state, painted alone in
    // the copy's place.
    static QImage asButton(const Fixture &fx, int index, bool down, bool focused)
    {
        return asButton(fx.pad, index, down, focused);
    }
    static QImage asButton(const ColorButtonPad *pad, int index, bool down, bool focused)
    {
        const QRect r = pad->cellRect(index);
        const qreal ratio = pad->devicePixelRatio();
        QImage image(r.size() * ratio, QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(ratio);
        image.fill(Qt::magenta);
        QPainter p(&image);
        p.setFont(pad->font());
        p.translate(-r.topLeft());
        paintButtonFace(p, {r, pad->backColor(index), pad->caption(index), down, focused}, pad);
        return image;
    }

private slots:
    void eachCopyIsDrawnAsItsButton_data()
    {
        QTest::addColumn<double>("points");
        QTest::addColumn<QString>("state");
        for (double points : {8.0, 14.0})
            for (const char *state : {"up", "pressed", "focused", "marked"})
                QTest::addRow("%g points, %s", points, state) << points << QString(state);
    }
    void eachCopyIsDrawnAsItsButton()
    {
        QFETCH(double, points);
        QFETCH(QString, state);
        QFont font = dialogFont();
        font.setPointSizeF(points);
        font.setBold(true);
        Fixture fx(font);
        const int index = 1;
        if (state == "pressed") {
            QTest::mousePress(fx.pad, Qt::LeftButton, {}, fx.centre(index));
        } else if (state == "focused") {
            fx.pad->setFocusTo(index, Qt::TabFocusReason);
            QVERIFY(fx.pad->hasFocus());
            // As after a Tab: the style draws focus frames only then.
            fx.window.setAttribute(Qt::WA_KeyboardFocusChange);
        } else if (state == "marked") {
            fx.pad->setBackColor(index, Colors::ButtonShadow);
        }
        std::vector<QImage> cells;
        for (int i = 0; i < fx.pad->count(); ++i)
            cells.push_back(fx.cell(i));
        // Between the copies: the window's own background.
        QImage whole(fx.pad->size(), QImage::Format_ARGB32_Premultiplied);
        whole.fill(Qt::magenta);
        fx.pad->render(&whole);
        QCOMPARE(whole.pixelColor(fx.pad->cellRect(0).right() + 2, fx.centre(0).y()),
                 fx.pad->palette().color(QPalette::Window));
        // The state shows: the copy no longer looks like a button at rest.
        if (state != "up") {
            const quint32 drawn = fx.pad->backColor(index);
            fx.pad->setBackColor(index, Colors::ButtonFace);
            QVERIFY(cells[size_t(index)] != asButton(fx, index, false, false));
            fx.pad->setBackColor(index, drawn);
        }
        for (int i = 0; i < fx.pad->count(); ++i) {
            const bool self = i == index;
            QCOMPARE(cells[size_t(i)], asButton(fx, i, self && state == "pressed", self && state == "focused"));
        }
    }

    // The board's button 1 is a pad of one button of its own, made before
    // its place is known: wherever it is put, it is that button.
    void aPadOfOneButtonIsTheButtonWhereverPlaced()
    {
        QWidget window;
        auto *pad = new ColorButtonPad({{QString(), QRect(), Colors::ButtonFace, QStringLiteral("B 1")}}, &window);
        pad->setGeometry(12, 14, 24, 24);
        pad->setCaption(0, QStringLiteral("1"));
        window.resize(60, 60);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(pad->cellRect(0), QRect(0, 0, 24, 24));
        QCOMPARE(pad->cellAt(QPoint(23, 23)), 0);
        const qreal ratio = pad->devicePixelRatio();
        QImage drawn(pad->size() * ratio, QImage::Format_ARGB32_Premultiplied);
        drawn.setDevicePixelRatio(ratio);
        pad->render(&drawn);
        QCOMPARE(drawn, asButton(pad, 0, false, false));
        QSignalSpy clicked(pad, &ColorButtonPad::clicked);
        QTest::mouseClick(pad, Qt::LeftButton, {}, QPoint(20, 20));
        QCOMPARE(clicked.count(), 1);
        QCOMPARE(clicked.takeFirst().at(0).toInt(), 0);
        QAccessibleInterface *cell = QAccessible::queryAccessibleInterface(pad)->child(0);
        QCOMPARE(cell->text(QAccessible::Name), QStringLiteral("B 1"));
        QCOMPARE(cell->rect(), QRect(pad->mapToGlobal(QPoint(0, 0)), QSize(24, 24)));
    }

    // A click is a press and a release on the same copy; moving off it
    // before the release takes the press back, and the gaps click nothing.
    void clicksLandOnTheCopyUnderTheMouse()
    {
        Fixture fx;
        QSignalSpy clicked(fx.pad, &ColorButtonPad::clicked);
        QTest::mouseClick(fx.pad, Qt::LeftButton, {}, fx.centre(2));
        QCOMPARE(clicked.count(), 1);
        QCOMPARE(clicked.takeFirst().at(0).toInt(), 2);
        QVERIFY(fx.pad->hasFocus());
        QCOMPARE(fx.pad->current(), 2);

        QTest::mousePress(fx.pad, Qt::LeftButton, {}, fx.centre(0));
        QVERIFY(fx.pad->isDown(0));
        QTest::mouseMove(fx.pad, fx.centre(1));
        QVERIFY(!fx.pad->isDown(0));
        QTest::mouseRelease(fx.pad, Qt::LeftButton, {}, fx.centre(1));
        QCOMPARE(clicked.count(), 0);

        fx.other->setFocus();
        const QPoint gap(fx.pad->cellRect(0).right() + 2, fx.centre(0).y());
        QCOMPARE(fx.pad->cellAt(gap), -1);
        QTest::mouseClick(fx.pad, Qt::LeftButton, {}, gap);
        QCOMPARE(clicked.count(), 0);
        QVERIFY(fx.other->hasFocus());
    }

    // Space presses the copy that has the focus and clicks it as it comes
    // up; Escape or losing the focus first takes the press back.
    void spaceClicksTheFocusedCopy()
    {
        Fixture fx;
        QSignalSpy clicked(fx.pad, &ColorButtonPad::clicked);
        fx.pad->setFocusTo(1, Qt::OtherFocusReason);
        QTest::keyPress(QApplication::focusWidget(), Qt::Key_Space);
        QVERIFY(fx.pad->isDown(1));
        QCOMPARE(clicked.count(), 0);
        QTest::keyRelease(QApplication::focusWidget(), Qt::Key_Space);
        QCOMPARE(clicked.count(), 1);
        QCOMPARE(clicked.takeFirst().at(0).toInt(), 1);

        QTest::keyPress(QApplication::focusWidget(), Qt::Key_Space);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QTest::keyRelease(QApplication::focusWidget(), Qt::Key_Space);
        QTest::keyPress(QApplication::focusWidget(), Qt::Key_Space);
        fx.other->setFocus();
        QVERIFY(!fx.pad->isDown(1));
        QTest::keyRelease(QApplication::focusWidget(), Qt::Key_Space);
        QCOMPARE(clicked.count(), 0);
    }

    // Each copy is a child of the pad's interface with its own name, place,
    // checked state (the shadow colour) and press action.
    void eachCopyReadsAsAButton()
    {
        Fixture fx;
        QSignalSpy clicked(fx.pad, &ColorButtonPad::clicked);
        QAccessibleInterface *padIface = QAccessible::queryAccessibleInterface(fx.pad);
        QVERIFY(padIface);
        QCOMPARE(padIface->childCount(), 3);
        for (int i = 0; i < 3; ++i) {
            QAccessibleInterface *copy = padIface->child(i);
            QVERIFY(copy && copy->isValid());
            QCOMPARE(copy->text(QAccessible::Name), QStringLiteral("B %1").arg(i + 2));
            QCOMPARE(copy->parent(), padIface);
            QCOMPARE(padIface->indexOfChild(copy), i);
            const QRect r = fx.pad->cellRect(i);
            QCOMPARE(copy->rect(), QRect(fx.pad->mapToGlobal(r.topLeft()), r.size()));
            QCOMPARE(padIface->childAt(copy->rect().center().x(), copy->rect().center().y()), copy);
            QVERIFY(copy->state().checkable);
            QVERIFY(!copy->state().checked);
        }
        fx.pad->setBackColor(2, Colors::ButtonShadow);
        QVERIFY(padIface->child(2)->state().checked);
        QVERIFY(!padIface->child(1)->state().checked);
        // Dark but not checked, as its owner says, with a word on why.
        fx.pad->setChecked(2, false);
        fx.pad->setDescription(2, QStringLiteral("not in play"));
        QCOMPARE(fx.pad->backColor(2), Colors::ButtonShadow);
        QVERIFY(!padIface->child(2)->state().checked);
        QCOMPARE(padIface->child(2)->text(QAccessible::Description), QStringLiteral("not in play"));
        QCOMPARE(padIface->child(1)->text(QAccessible::Description), QString());

        fx.pad->setFocusTo(1, Qt::OtherFocusReason);
        QCOMPARE(padIface->focusChild(), padIface->child(1));
        QVERIFY(padIface->child(1)->state().focused);

        QAccessibleActionInterface *action = padIface->child(0)->actionInterface();
        QVERIFY(action);
        QCOMPARE(action->actionNames(), QStringList {QAccessibleActionInterface::pressAction()});
        action->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(clicked.count(), 1);
        QCOMPARE(clicked.takeFirst().at(0).toInt(), 0);
    }
};

QTEST_MAIN(TestColorButtonPad)
#include "tst_colorbuttonpad.moc"
