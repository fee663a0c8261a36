// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QProxyStyle>

// The application's style: the desktop's own (or the one asked for with
// -style), except that the icon of a menu bar's overflow button is read the
// first time something draws it. Every menu bar asks for that icon as it is
// built, and decoding its images costs more than the rest of an empty menu
// bar, though the program's menus always fit and the button never shows.
class ProgramStyle : public QProxyStyle
{
    Q_OBJECT

public:
    // Takes `base` over, as QProxyStyle does.
    explicit ProgramStyle(QStyle *base);

    QIcon standardIcon(StandardPixmap standardIcon, const QStyleOption *option = nullptr,
                       const QWidget *widget = nullptr) const override;

    // A widget whose font is smaller than the application's (a window laid
    // out below its design size) has its check boxes' indicators, its
    // margins and spacings and its combo boxes' arrows smaller by as much,
    // so that its captions and values keep the room they were given.
    int pixelMetric(PixelMetric metric, const QStyleOption *option = nullptr,
                    const QWidget *widget = nullptr) const override;
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex *option, SubControl subControl,
                         const QWidget *widget = nullptr) const override;
};
