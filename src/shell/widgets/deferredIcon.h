// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QIcon>

#include <functional>

// An icon made by `make` the first time anything of it is wanted (its
// pixels, sizes or painting), and from then on exactly that icon: for icons
// whose making costs more than start-up should pay while nothing may ever
// draw them. Until it is made it is null only if `null` says so. Copies
// share the one made.
QIcon deferredIcon(std::function<QIcon()> make, bool null = false);
