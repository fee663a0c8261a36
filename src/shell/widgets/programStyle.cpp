// SPDX-License-Identifier: GPL-3.0-or-later
#include "programStyle.h"

#include "deferredIcon.h"

#include <QPointer>

ProgramStyle::ProgramStyle(QStyle *base)
    : QProxyStyle(base)
{ }

QIcon ProgramStyle::standardIcon(StandardPixmap standardIcon, const QStyleOption *option, const QWidget *widget) const
{
    // The menu bar asks without an option, and the icon then depends on
    // nothing but the style and the application's layout direction (not on
    // the widget), so it can be asked for later, and without the widget.
    if (standardIcon == SP_ToolBarHorizontalExtensionButton && !option)
        return deferredIcon([style = QPointer<QStyle>(baseStyle()), standardIcon] {
            // The style may go before the last copy of the icon, at the end
            // of the application: the icon is empty then if never read.
            return style ? style->standardIcon(standardIcon) : QIcon();
        });
    return QProxyStyle::standardIcon(standardIcon, option, widget);
}
