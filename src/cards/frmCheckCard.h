// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDialog>

class CardView;
class MainWindowAccess;
class QLabel;
class QLineEdit;
struct CheckPicture;

// The check window's controls.
struct frmCheckCardControls
{
    // txtSeries: the series, the last one used this run until changed.
    QLineEdit *txtSeries = nullptr;
    // txtCard: the claimed card's number, where the caller types.
    QLineEdit *txtCard = nullptr;
    // view: the card with its daubs and the verdict.
    CardView *view = nullptr;
};

// File > Check Card: the caller types a claimed card's number (the series
// box holds the last series used, and may be changed) and Enter shows the
// card checked against the calls. Enter again, with the entry unchanged, or
// Escape closes the window. The window deletes itself when it closes.
class frmCheckCard : public QDialog, private frmCheckCardControls
{
    Q_OBJECT

public:
    frmCheckCard(int series, QWidget *parent);

    // The check of the entry, as the main window made it.
    void showCheck(const CheckPicture &picture);
    // Back to the card number, ready for the next entry.
    void askAgain();
    // The same with the window hidden: the entry is typed at another
    // window, which hands the keys over through typeKey.
    void askHidden();
    void typeKey(QKeyEvent *event);
    // What the entry holds, as the players' display shows it while typed.
    QString entryText() const;

signals:
    // The entry, to be checked; the answer comes back through showCheck.
    void checkRequested(const QString &series, const QString &number);
    void entryChanged();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The tests' one way in to the controls.
    friend class MainWindowAccess;

    void enterPressed();
    // The entry last checked: Enter on it again closes the window.
    QString m_checked;
    QString entry() const;
};
