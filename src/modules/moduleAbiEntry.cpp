// SPDX-License-Identifier: GPL-3.0-or-later
// Built into each module: the build of the interfaces it was made with.
#include "moduleAbi.h"
#include "moduleAbiValue.h"

#include <QtGlobal>

extern "C" Q_DECL_EXPORT const char *kalvexModuleAbi()
{
    return KALVEX_MODULE_ABI;
}
