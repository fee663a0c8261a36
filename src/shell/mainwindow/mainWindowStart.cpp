// SPDX-License-Identifier: GPL-3.0-or-later
#include "mainWindowStart.h"

#include "frmMain.h"

namespace MainWindowStart {

frmMain *load()
{
    auto *form = new frmMain;
    form->setAttribute(Qt::WA_DeleteOnClose);
    form->Form_Load();
    return form;
}

QMainWindow *window(frmMain *form)
{
    return form;
}

SavedSettings &settings(frmMain *form)
{
    return *form;
}

void watch(frmMain *form, QObject *context, std::function<void()> changed, std::function<void()> ending)
{
    QObject::connect(form, &frmMain::settingsChanged, context, std::move(changed));
    QObject::connect(form, &frmMain::ending, context, std::move(ending));
}

void build(frmMain *form)
{
    form->emptyDisplays();
    form->BuildButts();
    form->DrawBoards();
    form->BuildDemo();
    // The hidden entry box holds the focus from the first moment, so the
    // caller can type a number without a click.
    form->focusAfterOperation();
}

} // namespace MainWindowStart
