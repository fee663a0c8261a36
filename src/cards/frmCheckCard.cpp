// SPDX-License-Identifier: GPL-3.0-or-later
#include "frmCheckCard.h"

#include "cardPainter.h"
#include "cardView.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

// Takes a series and card number, sends them out as a signal and shows the answer handed back
// through showCheck. Keys in both entry boxes pass through eventFilter, where Enter either asks
// for a check or closes the window, depending on whether the entry has changed since the last
// check. Keys typed at another window arrive through typeKey and meet the same filter. The window
// is deleted once finished, so whoever keeps a pointer to it must allow for that.
frmCheckCard::frmCheckCard(int series, QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmCheckCard"));
    setWindowTitle(QStringLiteral("Check Card"));
    // Enter, Escape and the close box all end in finished.
    connect(this, &QDialog::finished, this, &QObject::deleteLater);
    auto *row = new QHBoxLayout;
    auto *seriesLabel = new QLabel(QStringLiteral("&Series:"), this);
    txtSeries = new QLineEdit(QString::number(series), this);
    txtSeries->setObjectName(QStringLiteral("txtSeries"));
    txtSeries->setMaximumWidth(80);
    seriesLabel->setBuddy(txtSeries);
    auto *cardLabel = new QLabel(QStringLiteral("&Card number:"), this);
    txtCard = new QLineEdit(this);
    txtCard->setObjectName(QStringLiteral("txtCard"));
    cardLabel->setBuddy(txtCard);
    row->addWidget(seriesLabel);
    row->addWidget(txtSeries);
    row->addSpacing(12);
    row->addWidget(cardLabel);
    row->addWidget(txtCard, 1);
    view = new CardView(this);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addWidget(view, 1);
    resize(560, 720);
    for (QLineEdit *box : {txtSeries, txtCard}) {
        box->installEventFilter(this);
        connect(box, &QLineEdit::textChanged, this, &frmCheckCard::entryChanged);
    }
    // Tab goes from the card number to the series, against their order in the row.
    setTabOrder(txtCard, txtSeries);
    txtCard->setFocus();
}

// The key that enterPressed compares, such as "3/12". Spaces around either part do not make a new
// entry.
QString frmCheckCard::entry() const
{
    return txtSeries->text().trimmed() + QLatin1Char('/') + txtCard->text().trimmed();
}

bool frmCheckCard::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            enterPressed();
            // Ends the key here, so that neither the line box nor the dialog acts on it as well.
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void frmCheckCard::enterPressed()
{
    // Null means nothing has been checked yet; after the first Enter the slash alone keeps it from
    // being null. An entry that named no card counts as checked too, so a second Enter on it
    // closes the window.
    if (!m_checked.isNull() && entry() == m_checked) {
        reject();
        return;
    }
    // Noted before the signal, because a directly connected receiver answers before emit returns.
    m_checked = entry();
    emit checkRequested(txtSeries->text(), txtCard->text());
}

void frmCheckCard::showCheck(const CheckPicture &picture)
{
    view->showCheck(picture);
    // The title says it as well, for the task bar and a screen reader.
    const QString said = picture.card ? CardPainter::caption(picture.card->series, picture.card->number)
            + QStringLiteral(" - ") + picture.headline + QStringLiteral(", ") + picture.detail
                                      : picture.message;
    setWindowTitle(QStringLiteral("Check Card - ") + said);
}

void frmCheckCard::askAgain()
{
    show();
    raise();
    activateWindow();
    txtCard->setFocus();
    txtCard->selectAll();
}

void frmCheckCard::askHidden()
{
    hide();
    // A hidden window still remembers its focus widget, and typeKey sends the keys there.
    txtCard->setFocus();
    txtCard->selectAll();
}

void frmCheckCard::typeKey(QKeyEvent *event)
{
    // Handled before the key reaches a box, so it closes the check whichever box has the focus.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        reject();
        return;
    }
    // The copy is delivered before sendEvent returns, so it can live on the stack. It passes
    // eventFilter on the way, which makes Enter work as in the visible window.
    QKeyEvent copy(event->type(), event->key(), event->modifiers(), event->text(), event->isAutoRepeat(),
                   ushort(event->count()));
    QCoreApplication::sendEvent(focusWidget() ? focusWidget() : txtCard, &copy);
}

QString frmCheckCard::entryText() const
{
    // One arg call fills both places in a single pass, so a "%2" typed as the series is left as
    // typed.
    return QStringLiteral("Check Card: series %1, card number %2").arg(txtSeries->text(), txtCard->text());
}
