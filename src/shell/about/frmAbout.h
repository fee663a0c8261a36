// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>

class MainWindowAccess;
class QFrame;
class QLabel;
class QPushButton;

// The About box's controls.
struct frmAboutControls
{
    // Label1: the product's name, in bold.
    QLabel *Label1 = nullptr;
    // Label2: "Version" and the version, centred.
    QLabel *Label2 = nullptr;
    // Label3 to Label6: the maker's name, street, town and telephone.
    QLabel *Label3 = nullptr;
    QLabel *Label4 = nullptr;
    QLabel *Label5 = nullptr;
    QLabel *Label6 = nullptr;
    // Line1: the rule over the rights.
    QFrame *Line1 = nullptr;
    // Label7: the rights.
    QLabel *Label7 = nullptr;
    // cOK: "Ok", closes the box.
    QPushButton *cOK = nullptr;
    // cGoTo: "Go To Website", opens the maker's web site.
    QPushButton *cGoTo = nullptr;
};

// "About": the product's name and version, the maker's details and a button
// to the maker's web site. A fixed tool window, modeless, centred on the
// screen when it opens; "Ok" holds the focus, so Enter closes it.
class frmAbout : public QDialog, private frmAboutControls
{
    Q_OBJECT

public:
    frmAbout();

    void Form_Load();

private:
    // The tests' one way in to the controls.
    friend class MainWindowAccess;

    void cOK_Click();
    void cGoTo_Click();
};
