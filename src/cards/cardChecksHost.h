// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the cards ask of automatic drawing beside them: the keyboard sent
// back where the caller types next.
class CardChecksHost
{
public:
    virtual void focusAfterOperation() = 0;

protected:
    ~CardChecksHost() = default;
};
