// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/widgets/colorButton.h"
#include "shell/widgets/colors.h"
#include "shell/widgets/dialogFont.h"

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QTest>

// A number button draws its face in its colour, one-pixel edges lit from
// the top left, and its caption centred. The captions that are digits are
// placed from the digits' glyphs without a text layout, and must come out
// pixel for pixel as the layout puts them.
class TestColorButton : public QObject
{
    Q_OBJECT

    static QImage drawn(ColorButton &button)
    {
        QImage image(button.size() * button.devicePixelRatio(), QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(button.devicePixelRatio());
        button.render(&image);
        return image;
    }

    // The same button drawn without its caption, and the caption drawn on
    // it as centred text.
    static QImage reference(ColorButton &button)
    {
        const QString caption = button.text();
        button.setText(QString());
        QImage image = drawn(button);
        button.setText(caption);
        QPainter p(&image);
        const bool down = button.isDown();
        p.setFont(button.font());
        p.setPen(
            button.palette().color(button.isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::ButtonText));
        p.drawText(button.rect().translated(down ? 1 : 0, down ? 1 : 0), Qt::AlignCenter, caption);
        return image;
    }

private slots:
    // The edges are one pixel of the window wide (two on a screen scaled by
    // 2), on the button's very border; the lower and right ones take the
    // corners they share with the others.
    void edgesLieOnTheBorder_data()
    {
        QTest::addColumn<bool>("down");
        QTest::newRow("up") << false;
        QTest::newRow("pressed") << true;
    }
    void edgesLieOnTheBorder()
    {
        QFETCH(bool, down);
        ColorButton button {QString()};
        button.resize(24, 20);
        button.setDown(down);
        const QImage image = drawn(button);
        const int scale = int(button.devicePixelRatio());
        const int w = image.width();
        const int h = image.height();
        const QRgb light = button.palette().color(QPalette::Light).rgb();
        const QRgb dark = button.palette().color(QPalette::Shadow).rgb();
        const QRgb upper = down ? dark : light;
        const QRgb lower = down ? light : dark;
        const QRgb face = button.palette().color(QPalette::Button).rgb();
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
    }

    void captionDrawnAsCentredText_data()
    {
        QTest::addColumn<QString>("caption");
        QTest::addColumn<double>("points");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("hinting");
        QTest::addColumn<QString>("state");

        const QStringList captions = {"1", "7", "10", "11", "38", "75", "B", "", "1a"};
        const QStringList states = {"up", "down", "disabled", "marked"};
        for (int hinting : {int(QFont::PreferFullHinting), int(QFont::PreferDefaultHinting)}) {
            for (const QString &state : states) {
                for (const QString &caption : captions) {
                    QTest::addRow("%s %s, %s", qPrintable(caption.isEmpty() ? QStringLiteral("empty") : caption),
                                  qPrintable(state), hinting == QFont::PreferFullHinting ? "full hinting" : "desktop's")
                        << caption << 8.0 << false << QSize(24, 24) << hinting << state;
                }
            }
            // Larger and bolder, in an odd-sized button.
            for (const char *caption : {"3", "47", "75"})
                QTest::addRow("%s at 20 points bold, %s", caption,
                              hinting == QFont::PreferFullHinting ? "full hinting" : "desktop's")
                    << QString(caption) << 20.0 << true << QSize(53, 37) << hinting << QStringLiteral("up");
        }
    }
    void captionDrawnAsCentredText()
    {
        QFETCH(QString, caption);
        QFETCH(double, points);
        QFETCH(bool, bold);
        QFETCH(QSize, size);
        QFETCH(int, hinting);
        QFETCH(QString, state);

        QFont font = dialogFont();
        font.setPointSizeF(points);
        font.setBold(bold);
        font.setHintingPreference(QFont::HintingPreference(hinting));
        ColorButton button(caption);
        button.setFont(font);
        button.resize(size);
        if (state == "down")
            button.setDown(true);
        else if (state == "disabled")
            button.setEnabled(false);
        else if (state == "marked")
            button.setBackColor(Colors::ButtonShadow);
        QCOMPARE(drawn(button), reference(button));
    }
};

QTEST_MAIN(TestColorButton)
#include "tst_colorbutton.moc"
