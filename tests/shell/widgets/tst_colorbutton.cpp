// SPDX-License-Identifier: GPL-3.0-or-later
#include "kalvexTest.h"
#include "shell/mainwindow/frmMain.h"
#include "shell/widgets/colorBoxPad.h"
#include "shell/widgets/colorButtonPad.h"
#include "shell/widgets/colors.h"
#include "testHooks.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QTest>

// The main window's number buttons and pattern card boxes, as the window
// shows them. A number button draws its face in its colour, one-pixel edges
// lit from the top left and its caption centred; the captions are digits,
// placed from the digits' glyphs without a text layout, and must come out
// pixel for pixel as the layout puts them. Its colour reads back as
// written, marks it checked for a screen reader, and a click at its place
// or Space on it calls its number. A card box is filled in its colour
// inside its frame, reads by its place and colour, and a click at its place
// turns it black or white.
class TestColorButton : public KalvexTest
{
    Q_OBJECT

    // What an element's pad draws at the element's place.
    template <class Pad> static QImage drawn(const ControlArrayElement<Pad> &element)
    {
        QWidget *pad = element.widget();
        const qreal ratio = pad->devicePixelRatio();
        QImage image(pad->size() * ratio, QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(ratio);
        image.fill(Qt::magenta);
        pad->render(&image);
        const QRect r = element.rectInWidget();
        QImage cell = image.copy(QRect(r.topLeft() * ratio, r.size() * ratio));
        cell.setDevicePixelRatio(ratio);
        return cell;
    }

    // The same button drawn without its caption, and the caption drawn on
    // it as centred text.
    static QImage reference(const ColorButtonElement &button)
    {
        ColorButtonPad *pad = button.pad();
        const QString caption = button.text();
        pad->setCaption(button.index(), QString());
        QImage image = drawn(button);
        pad->setCaption(button.index(), caption);
        QPainter p(&image);
        const bool down = pad->isDown(button.index());
        p.setFont(pad->font());
        p.setPen(pad->palette().color(pad->isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
        const QRect face(QPoint(), button.rectInWidget().size());
        p.drawText(face.translated(down ? 1 : 0, down ? 1 : 0), Qt::AlignCenter, caption);
        return image;
    }

    // Puts number n's button in a state: "up" as at the start, "down" with
    // the mouse held on it, "marked" called by a click.
    void putInState(int n, const QString &state)
    {
        const ColorButtonElement &button = ui(f)->cButt[size_t(n)];
        if (state == "down") {
            QTest::mousePress(button.widget(), Qt::LeftButton, {}, button.rectInWidget().center());
            QVERIFY(button.pad()->isDown(button.index()));
        } else if (state == "marked") {
            m_kalvex->call(n);
            QCOMPARE(button.BackColor(), Colors::ButtonShadow);
        }
    }

    // Takes the mouse held on number n's button off it: the press is taken
    // back and calls nothing.
    void letGoOffIt(int n)
    {
        const ColorButtonElement &button = ui(f)->cButt[size_t(n)];
        const QPoint off = button.rectInWidget().topLeft() - QPoint(2, 2);
        QTest::mouseMove(button.widget(), off);
        QTest::mouseRelease(button.widget(), Qt::LeftButton, {}, off);
        QVERIFY(!button.pad()->isDown(button.index()));
        QCOMPARE(m_kalvex->markedCount(), 0);
    }

    static void states()
    {
        QTest::addColumn<int>("n");
        QTest::addColumn<QString>("state");
        // Button 1 is a pad of its own; the others share one.
        for (int n : {1, 38})
            for (const char *state : {"up", "down", "marked"})
                QTest::addRow("%d %s", n, state) << n << QString(state);
    }

private slots:
    // The edges are one pixel of the window wide (two on a screen scaled by
    // 2), on the button's very border; the lower and right ones take the
    // corners they share with the others. Inside them the face is the
    // button's colour exactly.
    void edgesLieOnTheBorder_data() { states(); }
    void edgesLieOnTheBorder()
    {
        QFETCH(int, n);
        QFETCH(QString, state);
        const ColorButtonElement &button = ui(f)->cButt[size_t(n)];
        KALVEX_CHECK(putInState(n, state));
        const QImage image = drawn(button);
        const bool down = state == "down";
        const QPalette &palette = button.widget()->palette();
        const int scale = int(image.devicePixelRatio());
        const int w = image.width();
        const int h = image.height();
        const QRgb light = palette.color(QPalette::Light).rgb();
        const QRgb dark = palette.color(QPalette::Shadow).rgb();
        const QRgb upper = down ? dark : light;
        const QRgb lower = down ? light : dark;
        const QRgb face = Colors::toQColor(button.BackColor(), palette).rgb();
        const auto at = [&](int x, int y) { return image.pixel(x, y) | 0xff000000u; };
        for (int i = 0; i < scale; ++i) {
            for (int x = 0; x < w - scale; ++x) {
                QCOMPARE(at(x, i), upper);
                QCOMPARE(at(x, h - 1 - i), lower);
            }
            for (int y = 0; y < h - scale; ++y) {
                QCOMPARE(at(i, y), upper);
                QCOMPARE(at(w - 1 - i, y), lower);
            }
            QCOMPARE(at(w - 1 - i, 0), lower);
            QCOMPARE(at(0, h - 1 - i), lower);
        }
        for (int x = scale; x < w - scale; ++x) {
            QCOMPARE(at(x, scale), face);
            QCOMPARE(at(x, h - 1 - scale), face);
        }
        if (down)
            KALVEX_CHECK(letGoOffIt(n));
    }

    // Each button's caption is its number, drawn as centred text would be,
    // at the design size and laid out smaller.
    void captionDrawnAsCentredText_data()
    {
        QTest::addColumn<double>("factor");
        QTest::addColumn<int>("n");
        QTest::addColumn<QString>("state");
        for (double factor : {1.0, 0.7})
            for (int n : {1, 7, 10, 11, 38, 75})
                for (const char *state : {"up", "down", "marked"})
                    QTest::addRow("%d %s at %.1f", n, state, factor) << factor << n << QString(state);
    }
    void captionDrawnAsCentredText()
    {
        QFETCH(double, factor);
        QFETCH(int, n);
        QFETCH(QString, state);
        MainWindowAccess::setLayoutFactor(f, factor);
        const ColorButtonElement &button = ui(f)->cButt[size_t(n)];
        QCOMPARE(button.text(), QString::number(n));
        KALVEX_CHECK(putInState(n, state));
        QCOMPARE(drawn(button), reference(button));
        if (state == "down")
            KALVEX_CHECK(letGoOffIt(n));
    }

    // A click at a button's place calls its number: the button turns to the
    // shadow colour, which reads back as written and shows in its face, and
    // a screen reader hears it checked. Answering the question of a second
    // click takes the call back, and the colour with it.
    void aClickAtItsPlaceMarksTheButton_data()
    {
        QTest::addColumn<int>("n");
        for (int n : {1, 2, 16, 38, 75})
            QTest::addRow("%d", n) << n;
    }
    void aClickAtItsPlaceMarksTheButton()
    {
        QFETCH(int, n);
        const ColorButtonElement &button = ui(f)->cButt[size_t(n)];
        const auto faceColour = [&button] {
            const QImage image = drawn(button);
            return image.pixelColor(image.width() / 2, 3 * int(image.devicePixelRatio())).rgb();
        };
        QCOMPARE(button.BackColor(), Colors::ButtonFace);
        QCOMPARE(faceColour(), Colors::toQColor(Colors::ButtonFace, button.widget()->palette()).rgb());
        QVERIFY(!button.accessibleInterface()->state().checked);

        clickElement(button);
        QCOMPARE(callRegister(f).Called[size_t(n)], qint16(1));
        QCOMPARE(button.BackColor(), Colors::ButtonShadow);
        QCOMPARE(faceColour(), Colors::toQColor(Colors::ButtonShadow, button.widget()->palette()).rgb());
        QVERIFY(button.accessibleInterface()->state().checked);
        KALVEX_CHECK(m_kalvex->verifyButtonsMirrorFlags());
        KALVEX_CHECK(m_kalvex->verifyFocusBackInEmptyEntry());

        TestHooks::queueMessageBoxAnswer(QMessageBox::Yes);
        clickElement(button);
        QCOMPARE(TestHooks::shownMessageBoxes().size(), 1);
        TestHooks::clearShownMessageBoxes();
        QCOMPARE(callRegister(f).Called[size_t(n)], qint16(0));
        QCOMPARE(button.BackColor(), Colors::ButtonFace);
        QCOMPARE(faceColour(), Colors::toQColor(Colors::ButtonFace, button.widget()->palette()).rgb());
        QVERIFY(!button.accessibleInterface()->state().checked);
        KALVEX_CHECK(m_kalvex->verifyButtonsMirrorFlags());
    }

    // Space on the button that has the focus calls its number, as a click.
    void spaceCallsTheFocusedButton_data() { aClickAtItsPlaceMarksTheButton_data(); }
    void spaceCallsTheFocusedButton()
    {
        QFETCH(int, n);
        ColorButtonElement &button = ui(f)->cButt[size_t(n)];
        button.setFocus();
        QCOMPARE(QApplication::focusWidget(), button.widget());
        QVERIFY(button.hasFocus());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        QCOMPARE(callRegister(f).Called[size_t(n)], qint16(1));
        QCOMPARE(m_kalvex->markedCount(), 1);
        QCOMPARE(button.BackColor(), Colors::ButtonShadow);
    }

    // Each button reads to a screen reader as a button that can be checked,
    // named by its letter and number, where it is drawn, and pressed by
    // the reader's press action.
    void eachButtonReadsAsACheckableButton()
    {
        const QStringList letters = {"B", "I", "N", "G", "O"};
        for (int n = 1; n <= 75; ++n) {
            const ColorButtonElement &button = ui(f)->cButt[size_t(n)];
            QAccessibleInterface *read = button.accessibleInterface();
            QVERIFY(read && read->isValid());
            QCOMPARE(read->text(QAccessible::Name), letters[(n - 1) / 15] + QLatin1Char(' ') + QString::number(n));
            QVERIFY(read->state().checkable);
            QVERIFY(!read->state().checked);
            const QRect r = button.rectInWidget();
            QCOMPARE(read->rect(), QRect(button.widget()->mapToGlobal(r.topLeft()), r.size()));
        }
        QAccessibleActionInterface *action = ui(f)->cButt[44].accessibleInterface()->actionInterface();
        QVERIFY(action);
        action->doAction(QAccessibleActionInterface::pressAction());
        QCOMPARE(callRegister(f).Called[44], qint16(1));
        QVERIFY(ui(f)->cButt[44].accessibleInterface()->state().checked);
    }

    // A click at a card box's place turns it black, and again white: the
    // colour reads back as written, fills the box inside its frame, and a
    // screen reader hears the box's place and colour.
    void aClickAtItsPlaceTurnsTheBox_data()
    {
        QTest::addColumn<int>("k");
        QTest::addColumn<QString>("place");
        QTest::newRow("1") << 1 << "Row 1, column 1";
        QTest::newRow("2") << 2 << "Row 1, column 2";
        QTest::newRow("13") << 13 << "Row 3, column 3";
        QTest::newRow("25") << 25 << "Row 5, column 5";
    }
    void aClickAtItsPlaceTurnsTheBox()
    {
        QFETCH(int, k);
        QFETCH(QString, place);
        const ColorBoxElement &box = ui(f)->tDemo[size_t(k)];
        const auto verifyShows = [&box, &place](quint32 colour, const QString &name) {
            QCOMPARE(box.BackColor(), colour);
            const QImage image = drawn(box);
            const int frame = box.pad()->lineWidth() * int(image.devicePixelRatio());
            const QRgb fill = Colors::toQColor(colour, box.widget()->palette()).rgb();
            for (int y = frame; y < image.height() - frame; ++y)
                for (int x = frame; x < image.width() - frame; ++x)
                    QCOMPARE(image.pixel(x, y) | 0xff000000u, fill);
            QCOMPARE(box.accessibleInterface()->text(QAccessible::Name), place + QStringLiteral(", ") + name);
        };
        QCOMPARE(box.accessibleInterface()->role(), QAccessible::Border);
        KALVEX_CHECK(verifyShows(Colors::White, QStringLiteral("white")));
        clickElement(box);
        KALVEX_CHECK(verifyShows(Colors::Black, QStringLiteral("black")));
        KALVEX_CHECK(m_kalvex->verifyFocusBackInEmptyEntry());
        clickElement(box);
        KALVEX_CHECK(verifyShows(Colors::White, QStringLiteral("white")));
    }
};

QTEST_MAIN(TestColorButton)
#include "tst_colorbutton.moc"
