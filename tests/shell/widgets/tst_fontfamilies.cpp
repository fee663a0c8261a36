// SPDX-License-Identifier: GPL-3.0-or-later
#include "shell/widgets/fontFamilies.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QTest>

// Asking for a stand-in by its own name must not change what is drawn: the
// face is the one the font system gives for the Windows name, bold or not.
class TestFontFamilies : public QObject
{
    Q_OBJECT

private slots:
    void standInDrawsTheSameFace_data()
    {
        QTest::addColumn<QString>("named");
        QTest::addColumn<bool>("bold");
        QTest::newRow("Courier New") << QStringLiteral("Courier New") << false;
        QTest::newRow("Courier New bold") << QStringLiteral("Courier New") << true;
        QTest::newRow("Arial") << QStringLiteral("Arial") << false;
        QTest::newRow("Arial bold") << QStringLiteral("Arial") << true;
    }
    void standInDrawsTheSameFace()
    {
        QFETCH(QString, named);
        QFETCH(bool, bold);
        QFont windowsName(named, 20, bold ? QFont::Bold : QFont::Normal);
        QFont asked(FontFamilies::installed(named), 20, bold ? QFont::Bold : QFont::Normal);
        const QFontInfo expected(windowsName);
        const QFontInfo drawn(asked);
        QCOMPARE(drawn.family(), expected.family());
        QCOMPARE(drawn.styleName(), expected.styleName());
        QCOMPARE(QFontMetricsF(asked).horizontalAdvance(QStringLiteral("75 Four Corner")),
                 QFontMetricsF(windowsName).horizontalAdvance(QStringLiteral("75 Four Corner")));
        // The name asked for is one the font system has, so it is found
        // without a search; the hall's machines have the Liberation faces.
        QVERIFY(QFontDatabase::families().contains(FontFamilies::installed(named)));
    }

    void facesWithoutStandInAreAskedForByName()
    {
        QCOMPARE(FontFamilies::installed(QStringLiteral("MS Sans Serif")), QStringLiteral("MS Sans Serif"));
        QCOMPARE(FontFamilies::installed(QStringLiteral("No Such Face")), QStringLiteral("No Such Face"));
    }
};

QTEST_MAIN(TestFontFamilies)
#include "tst_fontfamilies.moc"
