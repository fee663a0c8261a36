// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// The pending run-time error. A failing operation leaves its number and
// description here and returns false; the operation's handler either reports
// it (ShowRunTimeError) or clears it. Number 0 means no error is pending.
namespace Err {

int Number();
QString Description();
void Raise(int number, const QString &description);
void Clear();

// The numbers of the run-time errors raised outside the voice's own.
enum : int {
    TypeMismatch = 13,
    ObjectVariableNotSet = 91,
    CannotCreateObject = 429,
};

} // namespace Err

// The two lines the run-time error report shows.
QString runTimeErrorText(int number, const QString &description);

// Shows the pending error's description and number in the "Run-Time Error"
// box (OK only, warning icon), waits for it to be closed, then clears the
// error. Callers call it only while an error is pending.
void ShowRunTimeError();
