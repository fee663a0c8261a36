// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "cardCheck.h"
#include "cardNumbers.h"

#include <QString>

#include <optional>

// What a card check shows: the card with its daubs and the pattern's cells
// outlined, and the verdict; or, for an entry that names no card, why.
struct CheckPicture
{
    std::optional<CardNumbers::Card> card;
    CardCheck::Marks marks;
    QString headline;
    QString detail;
    QString message;
};
