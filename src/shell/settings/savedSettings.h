// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// The two settings the settings file keeps, each as the text of the control
// that shows it: the board's font size and the seconds between automatic
// draws. The file is read into them at start-up and written from them at
// the end.
class SavedSettings
{
public:
    virtual QString fontSize() const = 0;
    virtual void setFontSize(const QString &points) = 0;
    virtual QString autoCallSeconds() const = 0;
    // The interval list takes only its own items: any other text changes
    // nothing and gives false.
    virtual bool setAutoCallSeconds(const QString &seconds) = 0;

protected:
    ~SavedSettings() = default;
};
