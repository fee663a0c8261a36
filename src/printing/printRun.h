// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "printEntry.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <atomic>
#include <functional>
#include <memory>

class QPrinter;
class QThread;
class QProgressDialog;
class QWidget;

// One print under way: its pages are painted on the printer by a worker
// thread, while a progress box ("Printing cards: page 12 of 167") with
// Cancel stands beside the program, which goes on as before. The run
// deletes itself once the printer has its pages; its owner (PrintLoader,
// for the program) deletes it sooner when the program closes, which cancels
// the print and waits for the worker, which stops at its next page, before
// the printer goes. The window it was started from may close before it
// ends: the print goes on.
//
// A print that fails, or that the printer cannot take, is reported (see
// PrintReport) with the printer's name and the reason; a cancelled one is
// not.
class PrintRun : public QObject
{
public:
    // What the worker and the progress box share.
    struct Progress
    {
        std::atomic<int> page {0};
        std::atomic<int> pages {0};
        std::atomic<bool> cancelled {false};
    };
    // Runs on the worker: paints every page, counting them in progress and
    // stopping at the next page once it is cancelled. Returns what went
    // wrong, in words that follow "failed: ", or nothing.
    using Pages = std::function<QString(QPrinter &printer, Progress &progress)>;

    // Starts printing `pages` on `printer`, as the printer dialog left it;
    // `what` heads the progress box ("Printing cards"). `moving` are handed
    // to the worker's thread before it starts and deleted there when it is
    // done: what the pages are made from. Returns the run, or null when the
    // printer cannot be used at all (reported at once).
    static PrintRun *start(QWidget *parent, std::unique_ptr<QPrinter> printer, const QString &what, Pages pages,
                           PrintReport report, QObject *moving = nullptr);
    ~PrintRun() override;

    // Why the printer chosen cannot take a print now, or nothing: a printer
    // removed since the dialog, or stopped.
    static QString unusable(const QPrinter &printer);
    // "Printing on "PDF" failed: " and the reason, naming the file for a
    // print to a file.
    static QString failure(const QPrinter &printer, const QString &reason);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    PrintRun(QWidget *parent, std::unique_ptr<QPrinter> printer, const QString &what, PrintReport report);
    void showPage();
    void finish(const QString &failure);

    // The window the print was started from, which may close before it
    // ends (the help window).
    QPointer<QWidget> m_window;
    std::unique_ptr<QPrinter> m_printer;
    QString m_what;
    PrintReport m_report;
    Progress m_progress;
    QPointer<QProgressDialog> m_box;
    QPointer<QWidget> m_keyboard;
    std::unique_ptr<QThread> m_worker;
};
