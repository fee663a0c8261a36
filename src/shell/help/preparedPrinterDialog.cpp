// SPDX-License-Identifier: GPL-3.0-or-later
#include "preparedPrinterDialog.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QImageReader>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStringList>
#include <QStyle>
#include <QTimer>

#include <chrono>
#include <thread>
#include <utility>

namespace PreparedPrinterDialog {

namespace {

// What the server lists: a dialog shows these printers, on the default one.
struct Printers
{
    QStringList names;
    QString defaultName;
    bool operator==(const Printers &other) const { return names == other.names && defaultName == other.defaultName; }
};

// The printing support's plugin answers both from the print server alone,
// keeping nothing of its own, so a worker may ask too.
Printers readPrinters()
{
    return {QPrinterInfo::availablePrinterNames(), QPrinterInfo::defaultPrinterName()};
}

// What the first dialog does on top of every later one, done apart so that
// making it stays well within a frame: the home folder's icon, which its
// file name field's completer looks up, the style's icons for its buttons,
// and the image readers its own icons are read with.
void warmFirstDialog()
{
    QFileIconProvider().icon(QFileInfo(QDir::homePath()));
    for (const QStyle::StandardPixmap icon : {QStyle::SP_DialogOkButton, QStyle::SP_DialogCancelButton})
        QApplication::style()->standardIcon(icon);
    QImageReader::supportedImageFormats();
}

struct Ahead
{
    // Read before the printer and the dialog are made: a change on the
    // server after this is seen at the opening.
    Printers printers;
    bool read = false;
    // The dialog, made last, goes first.
    std::unique_ptr<QPrinter> printer;
    std::unique_ptr<QPrintDialog> dialog;
};

Ahead *g_ahead = nullptr;
bool g_preparing = false;
bool g_warmed = false;

// Between two steps the loop has a while to wait in, so that input and
// painting come in between instead of the steps running back to back.
constexpr std::chrono::milliseconds betweenSteps(1);
constexpr std::chrono::milliseconds afterClosing(200);

void prepareRest()
{
    if (g_preparing && prepareStep())
        QTimer::singleShot(betweenSteps, Qt::PreciseTimer, qApp, &prepareRest);
}

Printers readOffGuiThread()
{
    Printers printers;
    QEventLoop loop;
    std::thread reading([&printers, &loop] {
        printers = readPrinters();
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    });
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    reading.join();
    return printers;
}

Pair fresh(QWidget *parent)
{
    Pair pair;
    pair.printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    pair.dialog = std::make_unique<QPrintDialog>(pair.printer.get(), parent);
    return pair;
}

} // namespace

bool prepareStep()
{
    if (!g_preparing) {
        g_preparing = true;
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, &drop);
    }
    if (!g_ahead)
        g_ahead = new Ahead;
    if (!g_ahead->read) {
        g_ahead->printers = readPrinters();
        g_ahead->read = true;
        return true;
    }
    if (!g_ahead->printer) {
        g_ahead->printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        return true;
    }
    if (!g_warmed) {
        warmFirstDialog();
        g_warmed = true;
        return true;
    }
    if (!g_ahead->dialog)
        g_ahead->dialog = std::make_unique<QPrintDialog>(g_ahead->printer.get());
    return false;
}

bool ready()
{
    return g_ahead && g_ahead->dialog;
}

Pair take(QWidget *parent)
{
    Pair pair;
    if (!ready()) {
        pair = fresh(parent);
    } else {
        const QPointer<QWidget> window(parent);
        const Printers now = readOffGuiThread();
        if (parent && !window)
            return {};
        std::unique_ptr<Ahead> ahead(std::exchange(g_ahead, nullptr));
        if (now == ahead->printers) {
            ahead->dialog->setParent(parent, ahead->dialog->windowFlags());
            pair.printer = std::move(ahead->printer);
            pair.dialog = std::move(ahead->dialog);
        } else {
            ahead.reset();
            pair = fresh(parent);
        }
    }
    // The next pair is made once this dialog has gone, and the loop has
    // drawn what its going uncovered, so that no step of it falls into the
    // opening or the closing.
    if (g_preparing) {
        QObject::connect(pair.dialog.get(), &QObject::destroyed, qApp,
                         [] { QTimer::singleShot(afterClosing, Qt::PreciseTimer, qApp, &prepareRest); });
    }
    return pair;
}

void drop()
{
    g_preparing = false;
    delete std::exchange(g_ahead, nullptr);
}

} // namespace PreparedPrinterDialog
