// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "controlArrayElement.h"

#include <QString>

class ColorButtonPad;

// An element of a control array of colour buttons: a button of a
// ColorButtonPad.
class ColorButtonElement : public ControlArrayElement<ColorButtonPad>
{
public:
    using ControlArrayElement::ControlArrayElement;

    QString text() const;
    // What a screen reader hears besides the name; a change of colour sets
    // the checked state by the colour first (ColorButtonPad).
    void setAccessibleState(bool checked, const QString &description);
    void setFocus();
    bool hasFocus() const;
};

extern template class ControlArrayElement<ColorButtonPad>;
