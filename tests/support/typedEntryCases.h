#pragma once

#include <QTest>

// What the caller types and the number it calls (0: nothing is called).
// The rule's own test and the behaviour test of the entry box share it.
inline void addTypedEntryRows()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("called");
    QTest::newRow("12") << "12" << 12;
    QTest::newRow("b12") << "b12" << 12;
    QTest::newRow("B12") << "B12" << 12;
    QTest::newRow("N33") << "N33" << 33;
    QTest::newRow("O5 (letter not checked)") << "O5" << 5;
    QTest::newRow("B 12 (two characters after the letter)") << "B 12" << 1;
    QTest::newRow("G123") << "G123" << 12;
    QTest::newRow("7.5 to even") << "7.5" << 8;
    QTest::newRow("8.5 to even") << "8.5" << 8;
    QTest::newRow("B alone") << "B" << 0;
    QTest::newRow("X7") << "X7" << 0;
    QTest::newRow("0") << "0" << 0;
    QTest::newRow("76") << "76" << 0;
    QTest::newRow("-3") << "-3" << 0;
    QTest::newRow("empty") << "" << 0;
}
