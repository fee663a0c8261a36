// SPDX-License-Identifier: GPL-3.0-or-later
#include "voice/secondSaying.h"

#include <QTest>

// The second saying of a call: the number digit by digit, as a table.
class TestSecondSaying : public QObject
{
    Q_OBJECT

private slots:
    // The comparison is exact, so the space before the comma and the missing one after it are part
    // of what is expected.
    void secondSaying_data()
    {
        QTest::addColumn<QString>("phrase");
        QTest::addColumn<QString>("second");
        // Number 4 has a phrase of its own, while 7 below, also a single digit, is repeated
        // unchanged.
        QTest::newRow("4") << "Bee, 4"
                           << "And After";
        QTest::newRow("7") << "Bee, 7"
                           << "Bee, 7";
        QTest::newRow("12") << "Bee, 12"
                            << "Bee, 1 ,2";
        // 15 and 16 lie on either side of a change of letter, as do 45 and 46, and 60 and 61; the
        // letter is carried over as given.
        QTest::newRow("15") << "Bee, 15"
                            << "Bee, 1 ,5";
        QTest::newRow("16") << "Eye, 16"
                            << "Eye, 1 ,6";
        QTest::newRow("38") << "En, 38"
                            << "En, 3 ,8";
        QTest::newRow("45") << "En, 45"
                            << "En, 4 ,5";
        QTest::newRow("46") << "Gee, 46"
                            << "Gee, 4 ,6";
        QTest::newRow("60") << "Gee, 60"
                            << "Gee, 6 ,0";
        QTest::newRow("61") << "Oh, 61"
                            << "Oh, 6 ,1";
        QTest::newRow("62") << "Oh, 62"
                            << "Oh, 6 ,2";
        QTest::newRow("75") << "Oh, 75"
                            << "Oh, 7 ,5";
        // A phrase already split is split again by position: after "En, " the first two characters
        // are "3" and a space, giving "3 , " and losing the 8.
        QTest::newRow("said again") << "En, 3 ,8"
                                    << "En, 3 , ";
        // Text without a number comes back as it is.
        QTest::newRow("other text") << "And After"
                                    << "And After";
    }
    void secondSaying()
    {
        QFETCH(QString, phrase);
        QFETCH(QString, second);
        QCOMPARE(SecondSaying::of(phrase), second);
    }
};

QTEST_GUILESS_MAIN(TestSecondSaying)
#include "tst_secondsaying.moc"
