// SPDX-License-Identifier: GPL-3.0-or-later
#include "frmPrintCards.h"

#include "cardEntry.h"
#include "cardSheet.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QQueue>
#include <QVBoxLayout>

namespace {
// Asks which cards to print and returns them as a job, or nothing. The answer comes from the user
// through exec or, while this queue holds any, from its front without showing the box. The entry
// is checked in one place, job, which decides whether OK may close the box and later supplies the
// result. The queue is shared by all boxes and outlives them, so an unused answer waits for the
// next ask.
QQueue<frmPrintCards::Answer> g_answers;
} // namespace

frmPrintCards::frmPrintCards(int series, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmPrintCards"));
    setWindowTitle(QStringLiteral("Print Cards"));
    auto *form = new QFormLayout;
    txtSeries = new QLineEdit(QString::number(series), this);
    txtSeries->setObjectName(QStringLiteral("txtSeries"));
    txtFirst = new QLineEdit(QStringLiteral("1"), this);
    txtFirst->setObjectName(QStringLiteral("txtFirst"));
    txtLast = new QLineEdit(QStringLiteral("100"), this);
    txtLast->setObjectName(QStringLiteral("txtLast"));
    cboPerPage = new QComboBox(this);
    cboPerPage->setObjectName(QStringLiteral("cboPerPage"));
    for (int count : CardSheet::allowedPerPage)
        cboPerPage->addItem(QString::number(count), count);
    // The count is stored as each item's data, which job reads back. The default must be among the
    // allowed counts: otherwise findData gives -1, nothing is selected and the job would hold 0
    // per page.
    cboPerPage->setCurrentIndex(cboPerPage->findData(4));
    form->addRow(QStringLiteral("&Series:"), txtSeries);
    form->addRow(QStringLiteral("&First card:"), txtFirst);
    form->addRow(QStringLiteral("&Last card:"), txtLast);
    form->addRow(QStringLiteral("Cards per &page:"), cboPerPage);
    lblMessage = new QLabel(this);
    lblMessage->setObjectName(QStringLiteral("lblMessage"));
    lblMessage->setWordWrap(true);
    lblMessage->setStyleSheet(QStringLiteral("color: #c00000"));
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("&Print..."));
    connect(buttons, &QDialogButtonBox::accepted, this, &frmPrintCards::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &frmPrintCards::reject);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(lblMessage);
    layout->addWidget(buttons);
    txtFirst->setFocus();
    txtFirst->selectAll();
}

std::optional<CardPrintJob> frmPrintCards::job()
{
    const CardEntry::Range range = CardEntry::readRange(txtSeries->text(), txtFirst->text(), txtLast->text());
    // Set before the test, so a refused entry leaves its reason in the box and each attempt
    // replaces the message of the one before.
    lblMessage->setText(range.message);
    if (!range.ok)
        return std::nullopt;
    return CardPrintJob {range.series, range.first, range.last, cboPerPage->currentData().toInt()};
}

// Leaving without calling the base class keeps the box open for correction.
void frmPrintCards::accept()
{
    if (job())
        QDialog::accept();
}

std::optional<CardPrintJob> frmPrintCards::ask(int series, QWidget *parent)
{
    frmPrintCards box(series, parent);
    int answer;
    if (!g_answers.isEmpty()) {
        // The answer leaves the queue before it runs, so one that itself leads to another ask gets
        // the next in line.
        answer = g_answers.dequeue()(box);
        // A queued answer may return Accepted without accept having run, so the entry is checked
        // here as well.
        if (answer == QDialog::Accepted && !box.job())
            answer = QDialog::Rejected;
    } else {
        answer = box.exec();
    }
    if (answer != QDialog::Accepted)
        return std::nullopt;
    // The box is a local still alive after closing, so its controls can be read once more for the
    // result.
    return box.job();
}

void frmPrintCards::setNextAnswer(Answer answer)
{
    g_answers.enqueue(std::move(answer));
}
