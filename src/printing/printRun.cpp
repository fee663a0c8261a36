// SPDX-License-Identifier: GPL-3.0-or-later
#include "printRun.h"

#include <QApplication>
#include <QEvent>
#include <QFile>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProgressDialog>
#include <QPushButton>
#include <QThread>
#include <QTimer>

PrintRun::PrintRun(QWidget *parent, std::unique_ptr<QPrinter> printer, const QString &what, PrintReport report)
    : m_window(parent)
    , m_printer(std::move(printer))
    , m_what(what)
    , m_report(report)
{
    setObjectName(QStringLiteral("printRun"));
}

PrintRun *PrintRun::start(QWidget *parent, std::unique_ptr<QPrinter> printer, const QString &what, Pages pages,
                          PrintReport report, QObject *moving)
{
    if (const QString why = unusable(*printer); !why.isEmpty()) {
        delete moving;
        if (report)
            report(parent, failure(*printer, why));
        return nullptr;
    }
    auto *run = new PrintRun(parent, std::move(printer), what, report);
    // The box stands beside the program without taking the keyboard: the
    // caller types the next call, and Enter must not land on Cancel.
    run->m_box = new QProgressDialog(parent);
    QProgressDialog *box = run->m_box;
    box->setObjectName(QStringLiteral("printProgress"));
    box->setWindowTitle(what);
    box->setWindowModality(Qt::NonModal);
    box->setAttribute(Qt::WA_ShowWithoutActivating);
    box->setAutoClose(false);
    box->setAutoReset(false);
    box->setMinimumDuration(0);
    box->setRange(0, 0);
    box->setLabelText(what + QStringLiteral("..."));
    if (auto *cancel = box->findChild<QPushButton *>())
        cancel->setFocusPolicy(Qt::NoFocus);
    connect(box, &QProgressDialog::canceled, run, [run] {
        run->m_progress.cancelled = true;
        run->m_box->setLabelText(run->m_what + QStringLiteral(": cancelling..."));
    });
    // Where the window system makes it the active window all the same, the
    // keyboard goes back to the window that had it.
    run->m_keyboard = QApplication::activeWindow();
    box->installEventFilter(run);
    box->show();
    // The box follows the count from the GUI thread, a few times a second:
    // a post for each page would pile up faster than a busy window draws.
    auto *tick = new QTimer(run);
    connect(tick, &QTimer::timeout, run, &PrintRun::showPage);
    tick->start(100);
    run->m_worker.reset(QThread::create([run, pages = std::move(pages), moving] {
        const QString failed = pages(*run->m_printer, run->m_progress);
        delete moving;
        // The run outlives its worker, so the post finds it.
        QMetaObject::invokeMethod(
            run, [run, failed] { run->finish(failed); }, Qt::QueuedConnection);
    }));
    run->m_worker->setObjectName(QStringLiteral("printing"));
    if (moving)
        moving->moveToThread(run->m_worker.get());
    run->m_worker->start();
    return run;
}

PrintRun::~PrintRun()
{
    m_progress.cancelled = true;
    if (m_worker)
        m_worker->wait();
    delete m_box;
}

bool PrintRun::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_box && event->type() == QEvent::WindowActivate && m_keyboard)
        m_keyboard->activateWindow();
    return QObject::eventFilter(watched, event);
}

void PrintRun::showPage()
{
    if (!m_box || m_progress.cancelled)
        return;
    const int pages = m_progress.pages;
    const int page = m_progress.page;
    if (pages <= 0)
        return;
    m_box->setRange(0, pages);
    m_box->setValue(std::min(page, pages));
    m_box->setLabelText(
        QStringLiteral("%1: page %2 of %3").arg(m_what).arg(std::max(1, std::min(page + 1, pages))).arg(pages));
}

void PrintRun::finish(const QString &failed)
{
    m_worker->wait();
    const bool cancelled = m_progress.cancelled;
    // A file half written is no print: it goes.
    if (cancelled && m_printer->outputFormat() == QPrinter::PdfFormat)
        QFile::remove(m_printer->outputFileName());
    QString message;
    if (!cancelled) {
        QString reason = failed;
        // A printer taken away while the pages were made gets the file of
        // them from the toolkit and drops it without a word.
        if (reason.isEmpty())
            reason = unusable(*m_printer);
        if (!reason.isEmpty())
            message = failure(*m_printer, reason);
    }
    QWidget *parent = m_window;
    // The keyboard goes back where it was, unless the caller has since
    // moved it to another window; the box's own activation may still be on
    // its way.
    QWidget *active = QApplication::activeWindow();
    const bool keyboardHere = !active || active == m_box || active == m_keyboard;
    delete m_box;
    if (keyboardHere && m_keyboard)
        m_keyboard->activateWindow();
    const PrintReport report = m_report;
    deleteLater();
    if (!message.isEmpty() && report)
        report(parent, message);
}

QString PrintRun::unusable(const QPrinter &printer)
{
    if (printer.outputFormat() != QPrinter::NativeFormat)
        return QString();
    const QPrinterInfo info = QPrinterInfo::printerInfo(printer.printerName());
    if (info.isNull())
        return QStringLiteral("the printer is no longer there; it may have been removed or switched off");
    if (info.state() == QPrinter::Error)
        return QStringLiteral("the printer is stopped");
    return QString();
}

QString PrintRun::failure(const QPrinter &printer, const QString &reason)
{
    if (printer.outputFormat() == QPrinter::PdfFormat)
        return QStringLiteral("Printing to the file \"%1\" failed: %2.").arg(printer.outputFileName(), reason);
    return QStringLiteral("Printing on \"%1\" failed: %2.").arg(printer.printerName(), reason);
}
