// SPDX-License-Identifier: GPL-3.0-or-later
#include "programStyle.h"

#include "deferredIcon.h"

#include <QApplication>
#include <QPointer>
#include <QStyleOptionComplex>

namespace {

// How much smaller the widget's font is than the application's; 1 when it
// is not smaller, or there is no widget.
double shrinkOf(const QWidget *widget)
{
    if (!widget)
        return 1.0;
    const double own = widget->font().pointSizeF();
    const double application = QApplication::font().pointSizeF();
    return own > 0 && application > 0 && own < application ? own / application : 1.0;
}

} // namespace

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

int ProgramStyle::pixelMetric(PixelMetric metric, const QStyleOption *option, const QWidget *widget) const
{
    const int base = QProxyStyle::pixelMetric(metric, option, widget);
    switch (metric) {
    case PM_IndicatorWidth:
    case PM_IndicatorHeight:
    case PM_ExclusiveIndicatorWidth:
    case PM_ExclusiveIndicatorHeight:
    case PM_CheckBoxLabelSpacing:
    case PM_RadioButtonLabelSpacing:
    case PM_ButtonMargin:
        return qRound(base * shrinkOf(widget));
    default:
        return base;
    }
}

QRect ProgramStyle::subControlRect(ComplexControl control, const QStyleOptionComplex *option, SubControl subControl,
                                   const QWidget *widget) const
{
    QRect rect = QProxyStyle::subControlRect(control, option, subControl, widget);
    const double shrink = shrinkOf(widget);
    if (control != CC_ComboBox || shrink >= 1.0 || option->direction != Qt::LeftToRight)
        return rect;
    // The arrow keeps the right edge and gives the text what it no longer needs.
    const QRect arrow = QProxyStyle::subControlRect(control, option, SC_ComboBoxArrow, widget);
    const int saved = arrow.width() - qRound(arrow.width() * shrink);
    if (subControl == SC_ComboBoxArrow)
        rect.setLeft(rect.left() + saved);
    else if (subControl == SC_ComboBoxEditField)
        rect.setRight(rect.right() + saved);
    return rect;
}
