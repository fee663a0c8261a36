// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "cardPrintJob.h"

#include <QDialog>

#include <functional>
#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;

// File > Print Cards: which cards to print, and how many to a page. OK
// ("Print...") takes only an entry that names cards; otherwise the box says
// what is wrong and stays open.
class frmPrintCards : public QDialog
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
    static void setNextAnswer(Answer answer);

    QLineEdit *txtSeries = nullptr;
    QLineEdit *txtFirst = nullptr;
    QLineEdit *txtLast = nullptr;
    QComboBox *cboPerPage = nullptr;
    QLabel *lblMessage = nullptr;

    // The entry as a print, or the message shown.
    std::optional<CardPrintJob> job();

    void accept() override;
};
