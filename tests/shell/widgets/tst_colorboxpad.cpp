// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/widgets/colorBoxPad.h"
#include "shell/widgets/colors.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QApplication>
#include <QFrame>
#include <QImage>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>

// Copies of a colour box drawn as one widget must look and work as the boxes
// they stand for: each copy is drawn pixel for pixel as a frame of its own
// around its fill would be, the gaps between them as the widget behind, and
// each reads to a screen reader by its place and colour.
class TestColorBoxPad : public QObject
{
    Q_OBJECT

    // The box a copy stands for: a sunken panel, filled in its colour and
    // framed by the toolkit's own frame.
    class FilledFrame : public QFrame
    {
    public:
        explicit FilledFrame(QWidget *parent = nullptr)
            : QFrame(parent)
        {
            setFrameStyle(QFrame::Panel | QFrame::Sunken);
            setLineWidth(1);
        }
        quint32 backColor = Colors::Window;

    protected:
        void paintEvent(QPaintEvent *event) override
        {
            {
                QPainter p(this);
                p.fillRect(rect(), Colors::toQColor(backColor, palette()));
            }
            QFrame::paintEvent(event);
        }
    };

    // Three copies in a row, 2 pixels apart, on a window of a colour of its own.
    struct Fixture
    {
        // Owns the pad as its parent widget, so the raw pointer below needs no delete and is valid
        // as long as the fixture.
        QWidget window;
        ColorBoxPad *pad = nullptr;

        Fixture()
        {
            QPalette palette = window.palette();
            palette.setColor(QPalette::Window, QColor(0x20, 0x80, 0x40));
            window.setPalette(palette);
            std::vector<ColorBoxPad::Cell> copies;
            for (int i = 0; i < 3; ++i)
                copies.push_back(
                    {QRect(10 + i * 30, 10, 28, 30), Colors::White, QStringLiteral("Row 1, column %1").arg(i + 2)});
            FilledFrame model;
            pad = new ColorBoxPad(std::move(copies), model.frameStyle(), model.lineWidth(), &window);
            window.resize(120, 60);
            window.show();
        }

        QImage drawn()
        {
            const qreal ratio = window.devicePixelRatio();
            QImage image(window.size() * ratio, QImage::Format_ARGB32_Premultiplied);
            image.setDevicePixelRatio(ratio);
            // Magenta marks any pixel that rendering leaves untouched, which would then fail the
            // comparison.
            image.fill(Qt::magenta);
            window.render(&image);
            return image;
        }
        QImage cell(const QImage &window, int index) const
        {
            const qreal ratio = window.devicePixelRatio();
            // cellRect is relative to the pad, the image to the window, so the pad's position is
            // added before scaling to device pixels.
            const QRect r = pad->cellRect(index).translated(pad->pos());
            return window.copy(QRect(r.topLeft() * ratio, r.size() * ratio));
        }
    };

    static QImage asBox(const Fixture &fx, int index)
    {
        QWidget window;
        window.setPalette(fx.window.palette());
        auto *box = new FilledFrame(&window);
        box->setGeometry(fx.pad->cellRect(index));
        box->backColor = fx.pad->backColor(index);
        window.resize(fx.pad->size());
        const qreal ratio = box->devicePixelRatio();
        QImage image(box->size() * ratio, QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(ratio);
        box->render(&image);
        return image;
    }

private slots:
    void eachCopyIsDrawnAsItsBox()
    {
        Fixture fx;
        fx.pad->setBackColor(1, Colors::Black);
        fx.pad->setBackColor(2, Colors::ButtonFace);
        const QImage window = fx.drawn();
        for (int i = 0; i < 3; ++i)
            QCOMPARE(fx.cell(window, i), asBox(fx, i));
        // Between the copies: the window's own colour.
        const qreal ratio = window.devicePixelRatio();
        // right() is the last column inside the copy, so one more is the first column of the gap.
        const QPoint gap = QPoint(fx.pad->cellRect(0).right() + 1, fx.pad->cellRect(0).center().y()) + fx.pad->pos();
        QCOMPARE(window.pixelColor(gap * ratio), QColor(0x20, 0x80, 0x40));
    }

    void aClickIsAPressAndAReleaseOnTheSameCopy()
    {
        Fixture fx;
        QSignalSpy clicked(fx.pad, &ColorBoxPad::clicked);
        QTest::mouseClick(fx.pad, Qt::LeftButton, {}, fx.pad->cellRect(1).center());
        QCOMPARE(clicked.count(), 1);
        // takeFirst also empties the spy, so the count of 0 below covers just the gestures that
        // must not click: a release on another copy, the right button, and a press in a gap.
        QCOMPARE(clicked.takeFirst().at(0).toInt(), 1);
        QTest::mousePress(fx.pad, Qt::LeftButton, {}, fx.pad->cellRect(0).center());
        QTest::mouseRelease(fx.pad, Qt::LeftButton, {}, fx.pad->cellRect(2).center());
        QTest::mouseClick(fx.pad, Qt::RightButton, {}, fx.pad->cellRect(2).center());
        QTest::mouseClick(fx.pad, Qt::LeftButton, {}, QPoint(fx.pad->cellRect(0).right() + 1, 5));
        QCOMPARE(clicked.count(), 0);
        QVERIFY(!fx.pad->hasFocus());
    }

    void eachCopyReadsAsAFrameWithItsPlaceAndColour()
    {
        Fixture fx;
        QAccessibleInterface *pad = QAccessible::queryAccessibleInterface(fx.pad);
        QVERIFY(pad);
        QCOMPARE(pad->childCount(), 3);
        FilledFrame model;
        QCOMPARE(pad->child(0)->role(), QAccessible::queryAccessibleInterface(&model)->role());
        QCOMPARE(pad->child(0)->text(QAccessible::Name), QStringLiteral("Row 1, column 2, white"));
        fx.pad->setBackColor(2, Colors::Black);
        QCOMPARE(pad->child(2)->text(QAccessible::Name), QStringLiteral("Row 1, column 4, black"));
        QVERIFY(!pad->child(1)->actionInterface());
        const QRect r = pad->child(1)->rect();
        QCOMPARE(pad->childAt(r.center().x(), r.center().y()), pad->child(1));
    }
};

QTEST_MAIN(TestColorBoxPad)
#include "tst_colorboxpad.moc"
