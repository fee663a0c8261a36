// SPDX-License-Identifier: GPL-3.0-or-later
// The two settings the settings file keeps, read from and written to the
// controls that show them.
#include "frmMain.h"

#include <QComboBox>

QString frmMain::fontSize() const
{
    return iFontSize->currentText();
}

void frmMain::setFontSize(const QString &points)
{
    iFontSize->setCurrentText(points);
}

QString frmMain::autoCallSeconds() const
{
    return cboSec->currentText();
}

bool frmMain::setAutoCallSeconds(const QString &seconds)
{
    if (cboSec->findText(seconds) < 0)
        return false;
    cboSec->setCurrentText(seconds);
    return true;
}

void frmMain::connectSettings()
{
    connect(iFontSize, &QComboBox::currentTextChanged, this, &frmMain::settingsChanged);
    connect(cboSec, &QComboBox::currentTextChanged, this, &frmMain::settingsChanged);
}
