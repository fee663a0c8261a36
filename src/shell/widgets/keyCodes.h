// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QtGlobal>

// The character codes the key handlers see for keys that type no letter.
namespace KeyCode {

constexpr qint16 Enter = 13;

} // namespace KeyCode
