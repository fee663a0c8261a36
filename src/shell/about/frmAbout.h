// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>

class QFrame;
class QLabel;
class QPushButton;

// "About": the product's name and version, the maker's details and a button
// to the maker's web site. A fixed tool window, modeless, centred on the
// screen when it opens; "Ok" holds the focus, so Enter closes it.
class frmAbout : public QDialog
{
    Q_OBJECT

public:
    frmAbout();

    QLabel *Label1 = nullptr;
    QLabel *Label2 = nullptr;
    QLabel *Label3 = nullptr;
    QLabel *Label4 = nullptr;
    QLabel *Label5 = nullptr;
    QLabel *Label6 = nullptr;
    QFrame *Line1 = nullptr;
    QLabel *Label7 = nullptr;
    QPushButton *cOK = nullptr;
    QPushButton *cGoTo = nullptr;

    void Form_Load();
    void cOK_Click();
    void cGoTo_Click();
};
