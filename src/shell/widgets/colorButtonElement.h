// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "controlArrayElement.h"

#include <QString>

class ColorButton;
class ColorButtonPad;

// An element of a control array of colour buttons (the designed button, or
// a copy in a ColorButtonPad).
class ColorButtonElement : public ControlArrayElement<ColorButton, ColorButtonPad>
{
public:
    using ControlArrayElement::ControlArrayElement;

    // The designed button itself; null for a copy.
    ColorButton *button() const { return m_designed; }

    QString text() const;
    // What a screen reader hears besides the name; a change of colour sets
    // the checked state by the colour first (ColorButton, ColorButtonPad).
    void setAccessibleState(bool checked, const QString &description);
    void setFocus();
    bool hasFocus() const;
};

extern template class ControlArrayElement<ColorButton, ColorButtonPad>;
