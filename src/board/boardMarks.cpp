// SPDX-License-Identifier: GPL-3.0-or-later
#include "boardMarks.h"

#include "shell/widgets/colors.h"

namespace BoardMarks {

namespace {

bool called(const CallRegister &marks, int number)
{
    // The number is the index itself, slot 0 being unused. It must lie in 1 to 75, since the array
    // access is not checked.
    return marks.Called[size_t(number)] == 1;
}

bool shaded(const CallRegister &marks, int number)
{
    return marks.Shaded[size_t(number)] == 1;
}

} // namespace

bool drawable(const CallRegister &marks, int number)
{
    return !marked(marks, number);
}

bool marked(const CallRegister &marks, int number)
{
    return called(marks, number) || shaded(marks, number);
}

quint32 buttonColour(const CallRegister &marks, int number)
{
    // A call stays dark whether or not its column is in play; a number only
    // shaded is the light grey of the boards, so the calls stand out from
    // the numbers around them.
    if (called(marks, number))
        return Colors::ButtonShadow;
    return shaded(marks, number) ? Colors::NotInPlay : Colors::ButtonFace;
}

quint32 boardColour(const CallRegister &marks, int number)
{
    // The call is tested first, so a number with both marks shows red and not grey.
    if (called(marks, number))
        return Colors::Red;
    return shaded(marks, number) ? Colors::NotInPlay : Colors::Black;
}

bool checked(const CallRegister &marks, int number)
{
    return called(marks, number);
}

QString description(const CallRegister &marks, int number)
{
    // A call silences the shading here too: a number with both marks gets an empty description,
    // and so does one with neither.
    return !called(marks, number) && shaded(marks, number) ? QStringLiteral("not in play") : QString();
}

} // namespace BoardMarks
