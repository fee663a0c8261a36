// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <functional>

class QMainWindow;
class QObject;
class SavedSettings;
class frmMain;

// The start-up's hold on the main window, in the order it takes its steps,
// without the window's insides.
namespace MainWindowStart {

// The window made and loaded; it deletes itself when it closes.
frmMain *load();
QMainWindow *window(frmMain *form);
SavedSettings &settings(frmMain *form);
// `changed` runs when the font size or the draw seconds change, by the
// caller or by the program; `ending` when the program ends by either way
// out, before any window has gone. Both while `context` lives.
void watch(frmMain *form, QObject *context, std::function<void()> changed, std::function<void()> ending);
// The displays emptied of their design-time texts, the number buttons, the
// boards and the pattern card built, and the keyboard at the entry box.
void build(frmMain *form);

} // namespace MainWindowStart
