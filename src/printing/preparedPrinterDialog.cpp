// SPDX-License-Identifier: GPL-3.0-or-later
#include "preparedPrinterDialog.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QImageReader>
#include <QLineEdit>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRegularExpression>
#include <QStringList>
#include <QStyle>
#include <QTimer>

#include <chrono>
#include <thread>
#include <utility>
#include <vector>

#include <fcntl.h>
#include <unistd.h>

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
    Pair pair;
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

// The dialog's file name field completes names from a file-system model
// whose file watch is an inotify instance. Closing the last descriptor of
// one waits for the kernel to tear it down: 15-20 ms in which the GUI
// thread does nothing, as the dialog is deleted. Every inotify descriptor
// of the program is therefore held by a duplicate while a dialog goes, and
// the duplicates closed on a worker afterwards: the one whose first
// descriptor the dialog closed is torn down there.
std::vector<int> holdFileWatches()
{
    std::vector<int> held;
    const QDir descriptors(QStringLiteral("/proc/self/fd"));
    for (const QString &name : descriptors.entryList(QDir::Files | QDir::System)) {
        bool number = false;
        const int fd = name.toInt(&number);
        char target[64];
        const ssize_t length = number
            ? ::readlink(QFile::encodeName(descriptors.filePath(name)).constData(), target, sizeof target)
            : -1;
        if (length < 0 || QByteArray(target, int(length)) != "anon_inode:inotify")
            continue;
        // Should the number have been closed and used again meanwhile,
        // the duplicate is of something else, and closing it harms nothing.
        const int duplicate = fcntl(fd, F_DUPFD_CLOEXEC, 0);
        if (duplicate >= 0)
            held.push_back(duplicate);
    }
    return held;
}

// The worker closing the duplicates; it has one at a time, waited for by
// the next one and by drop.
std::thread *g_closing = nullptr;

void endClosing()
{
    if (g_closing)
        g_closing->join();
    delete std::exchange(g_closing, nullptr);
}

void closeLater(std::vector<int> held)
{
    endClosing();
    if (held.empty())
        return;
    // However the program's printing began, the worker is waited for as its
    // loop ends.
    static const bool joinedAtTheEnd = [] {
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, &endClosing);
        return true;
    }();
    Q_UNUSED(joinedAtTheEnd)
    g_closing = new std::thread([held = std::move(held)] {
        for (const int fd : held)
            ::close(fd);
    });
}

Pair fresh(QWidget *parent, const QString &documentName)
{
    Pair pair;
    pair.printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    pair.printer->setDocName(documentName);
    pair.dialog = std::make_unique<QPrintDialog>(pair.printer.get(), parent);
    return pair;
}

// The file that printing to a file offers is named by the dialog as it is
// built, from its printer's document name: on X the folder, the name less
// its last extension, and ".pdf", or "print.pdf" for no name. A dialog made
// ahead was built before the name was known; its offer is named again by
// the same rule.
void offerFileFor(QPrintDialog &dialog, const QString &documentName)
{
    auto *field = dialog.findChild<QLineEdit *>(QStringLiteral("filename"));
    const QString unnamed = QStringLiteral("print.pdf");
    if (!field || documentName.isEmpty() || !field->text().endsWith(unnamed))
        return;
    static const QRegularExpression withExtension(QStringLiteral("(.*)\\.\\S+"));
    const QRegularExpressionMatch match = withExtension.match(documentName);
    const QString name = match.hasMatch() ? match.captured(1) : documentName;
    field->setText(field->text().chopped(unnamed.size()) + name + QStringLiteral(".pdf"));
}

// The next pair is made once the dialog of this opening has gone, and the
// loop has drawn what its going uncovered, so that no step of it falls into
// the opening or the closing.
void prepareAfter(QObject *opening)
{
    if (!g_preparing)
        return;
    const auto next = [] { QTimer::singleShot(afterClosing, Qt::PreciseTimer, qApp, &prepareRest); };
    if (opening)
        QObject::connect(opening, &QObject::destroyed, qApp, next);
    else
        next();
}

} // namespace

Pair &Pair::operator=(Pair &&other)
{
    if (this != &other) {
        release();
        printer = std::move(other.printer);
        dialog = std::move(other.dialog);
    }
    return *this;
}

Pair::~Pair()
{
    release();
}

void Pair::release()
{
    if (dialog) {
        std::vector<int> held = holdFileWatches();
        dialog.reset();
        closeLater(std::move(held));
    }
    printer.reset();
}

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
    Pair &pair = g_ahead->pair;
    if (!pair.printer) {
        pair.printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        return true;
    }
    if (!g_warmed) {
        warmFirstDialog();
        g_warmed = true;
        return true;
    }
    if (!pair.dialog)
        pair.dialog = std::make_unique<QPrintDialog>(pair.printer.get());
    return false;
}

bool ready()
{
    return g_ahead && g_ahead->pair.dialog;
}

Pair take(QWidget *parent, const QString &documentName)
{
    if (!ready()) {
        Pair pair = fresh(parent, documentName);
        prepareAfter(pair.dialog.get());
        return pair;
    }
    const QPointer<QWidget> window(parent);
    const Printers now = readOffGuiThread();
    // Meanwhile the window may have closed, or the program begun to end
    // and dropped the pair.
    std::unique_ptr<Ahead> ahead(std::exchange(g_ahead, nullptr));
    if ((parent && !window) || !ahead) {
        ahead.reset();
        prepareAfter(nullptr);
        return {};
    }
    if (!(now == ahead->printers)) {
        ahead.reset();
        Pair pair = fresh(parent, documentName);
        prepareAfter(pair.dialog.get());
        return pair;
    }
    Pair pair = std::move(ahead->pair);
    pair.dialog->setParent(parent, pair.dialog->windowFlags());
    pair.printer->setDocName(documentName);
    offerFileFor(*pair.dialog, documentName);
    prepareAfter(pair.dialog.get());
    return pair;
}

void drop()
{
    g_preparing = false;
    delete std::exchange(g_ahead, nullptr);
    endClosing();
}

} // namespace PreparedPrinterDialog
