// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "cardPrintJob.h"

#include <QDialog>

#include <functional>
#include <optional>

class MainWindowAccess;
class QComboBox;
class TestHooks;
class QLabel;
class QLineEdit;

// The print box's controls.
struct frmPrintCardsControls
{
    // txtSeries, txtFirst, txtLast: the series and the first and last card.
    QLineEdit *txtSeries = nullptr;
    QLineEdit *txtFirst = nullptr;
    QLineEdit *txtLast = nullptr;
    // cboPerPage: 1, 2, 4 or 6 cards to a page.
    QComboBox *cboPerPage = nullptr;
    // lblMessage: what is wrong with the entry, if anything.
    QLabel *lblMessage = nullptr;
};

// File > Print Cards: which cards to print, and how many to a page. OK
// ("Print...") takes only an entry that names cards; otherwise the box says
// what is wrong and stays open.
class frmPrintCards : public QDialog, private frmPrintCardsControls
{
    Q_OBJECT

public:
    frmPrintCards(int series, QWidget *parent);

    // The cards asked for, once the box is closed with OK; nothing for
    // Cancel. Tests queue answers: a queued answer is handed the box, set up
    // as the caller would find it, fills it in and returns the button
    // pressed; the box is then not shown.
    static std::optional<CardPrintJob> ask(int series, QWidget *parent);
    using Answer = std::function<QDialog::DialogCode(frmPrintCards &box)>;

    // The entry as a print, or the message shown.
    std::optional<CardPrintJob> job();

    void accept() override;

private:
    // The tests' one way in to the controls.
    friend class MainWindowAccess;
    // Tests queue the answers through TestHooks (tests/support/testHooks.h)
    // and nothing else.
    friend class TestHooks;
    static void setNextAnswer(Answer answer);
};
