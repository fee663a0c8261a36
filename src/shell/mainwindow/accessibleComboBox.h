// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// On X11 the toolkit names a combo box by its text ("33") and leaves its
// label to a relation, which a screen reader may not follow. A combo box of
// the main window that the program has named (accessibleName) is named so,
// its text being its value; one without a name keeps its text as its name.
// Installed once, before the first window is made.
void installAccessibleComboBoxes();
