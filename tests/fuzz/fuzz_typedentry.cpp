// SPDX-License-Identifier: GPL-3.0-or-later
// Whatever is typed into the entry box, it calls nothing or a number from
// 1 to 75.
#include "board/typedEntry.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString typed = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    const auto called = TypedEntry::calledNumber(typed);
    if (called && (*called < 1 || *called > 75))
        std::abort();
    if (const auto n = TypedEntry::number(typed)) {
        if (*n != *n)
            std::abort();
    }
    return 0;
}
