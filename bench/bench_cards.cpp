// SPDX-License-Identifier: GPL-3.0-or-later
// The numbered cards. Checking a claimed card as the check window does it:
// the card made from its series and number, every form of the pattern
// tested against the calls, the winning call found and the marks made; for
// each of the 21 patterns and for none (the lines), after 10, 30 and 50
// calls. Then 1,000 cards printed to a PDF file through the printer, as the
// print module prints them, at 1 and at 4 to a page, with the resident
// memory sampled every 20 ms over the print. Last, 10,000 cards printed as
// the program prints them, on their worker thread, with how late the GUI
// thread's 10 ms timer comes meanwhile.
// Goals: a check under 50 us; 1,000 cards under 10 s, the memory flat; the
// GUI thread never held up for a frame while cards print.
//
// Usage: bench_cards [--checks N] [--cards N] [--background-cards N]
//        (defaults 200000, 1000, 10000)

#include "benchProgram.h"
#include "benchStats.h"
#include "cards/cardCheck.h"
#include "cards/cardNumbers.h"
#include "cards/cardPrinting.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QPointer>
#include <QPrinter>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <fstream>
#include <random>
#include <thread>

namespace {

// The resident size now, without handing memory back first: what the
// print holds while it runs.
double residentNowMB()
{
    std::ifstream statm("/proc/self/statm");
    long pages = 0;
    long resident = 0;
    statm >> pages >> resident;
    return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

void benchChecks(int checks)
{
    std::mt19937 random(75);
    std::vector<qint16> all(75);
    for (int n = 0; n < 75; ++n)
        all[size_t(n)] = qint16(n + 1);
    std::vector<qint64> samples;
    samples.reserve(size_t(checks));
    int won = 0;
    int daubs = 0;
    QElapsedTimer clock;
    for (int i = 0; i < checks; ++i) {
        if (i % 1000 == 0)
            std::shuffle(all.begin(), all.end(), random);
        const int pattern = i % 22;
        const size_t calls = size_t(10 + 20 * (i / 22 % 3));
        const std::vector<qint16> order(all.begin(), all.begin() + calls);
        clock.start();
        const CardNumbers::Card card = CardNumbers::generate(1 + i % 9999, 1 + i % 999999);
        const CardCheck::Verdict verdict = CardCheck::check(card, pattern, order);
        const CardCheck::Marks marks = CardCheck::marks(card, order, verdict);
        const qint64 ns = clock.nsecsElapsed();
        samples.push_back(ns);
        won += verdict.won;
        daubs += int(std::count(marks.daubed.begin(), marks.daubed.end(), true));
    }
    Bench::print("check a card (all patterns)", Bench::stats(samples));
    // The slowest checks are those the system interrupted: the 99.9th
    // percentile is the figure of the check itself.
    std::sort(samples.begin(), samples.end());
    std::printf("99.9th percentile %.1f us; %d checks, %d won, %d cells daubed\n",
                double(samples[samples.size() * 999 / 1000]) / 1e3, checks, won, daubs);
}

void benchPrint(int cards, int perPage)
{
    QTemporaryDir folder;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(folder.filePath(QStringLiteral("cards.pdf")));
    printer.setPageSize(QPageSize(QPageSize::A4));

    std::atomic<bool> printing {true};
    std::vector<double> rss;
    std::thread sampler([&] {
        while (printing) {
            rss.push_back(residentNowMB());
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    });
    const double before = residentNowMB();
    QElapsedTimer clock;
    clock.start();
    const bool ok = CardPrinting::printOn(printer, {7, 1, cards, perPage}).isEmpty();
    const double seconds = double(clock.nsecsElapsed()) / 1e9;
    printing = false;
    sampler.join();
    const qint64 bytes = QFileInfo(printer.outputFileName()).size();
    // The memory over the print: its first and last tenth, and the highest.
    const size_t tenth = std::max<size_t>(1, rss.size() / 10);
    const double early = *std::max_element(rss.begin(), rss.begin() + qMin(rss.size(), tenth));
    const double late = *std::max_element(rss.end() - qMin(rss.size(), tenth), rss.end());
    const double peak = *std::max_element(rss.begin(), rss.end());
    std::printf("print %d cards, %d to a page: %.2f s%s, %.1f MB of PDF; resident %.1f MB before, "
                "%.1f MB in the first tenth, %.1f MB in the last, %.1f MB at most (%zu samples)\n",
                cards, perPage, seconds, ok ? "" : " (FAILED)", double(bytes) / 1e6, before, early, late, peak,
                rss.size());
}

// The print as the program runs it, on its worker thread with the progress
// box, while the GUI thread's timer asks to run every 10 ms: how late each
// tick comes is how long the window could not answer.
void benchBackgroundPrint(int cards, int perPage)
{
    QTemporaryDir folder;
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(folder.filePath(QStringLiteral("cards.pdf")));
    printer->setPageSize(QPageSize(QPageSize::A4));
    std::vector<double> lateMs;
    QElapsedTimer clock;
    clock.start();
    QElapsedTimer sinceTick;
    QTimer tick;
    tick.setTimerType(Qt::PreciseTimer);
    QObject::connect(&tick, &QTimer::timeout, [&] {
        lateMs.push_back(std::max(0.0, double(sinceTick.nsecsElapsed()) / 1e6 - 10));
        sinceTick.start();
    });
    QEventLoop loop;
    const CardPrintJob job {7, 1, cards, perPage};
    QPointer<PrintRun> run = PrintRun::start(
        nullptr, std::move(printer), QStringLiteral("Printing cards"),
        [job](QPrinter &on, PrintRun::Progress &progress) { return CardPrinting::printOn(on, job, &progress); },
        nullptr);
    QObject::connect(run, &QObject::destroyed, &loop, &QEventLoop::quit);
    sinceTick.start();
    tick.start(10);
    loop.exec();
    const double seconds = double(clock.nsecsElapsed()) / 1e9;
    char name[96];
    std::snprintf(name, sizeof name, "GUI thread late while printing %d cards, %d to a page (%.2f s, %zu ticks)", cards,
                  perPage, seconds, lateMs.size());
    Bench::print(name, Bench::statsOf(lateMs), "ms", 1, 2);
}

} // namespace

int main(int argc, char *argv[])
{
    const int checks = Bench::intOption(argc, argv, "--checks", 200000, 1000);
    const int cards = Bench::intOption(argc, argv, "--cards", 1000, 10);
    Bench::quietPlatformNotes();
    QApplication app(argc, argv);
    benchChecks(checks);
    // A first, small print loads the fonts and the printing support.
    benchPrint(20, 4);
    for (int perPage : {1, 4})
        benchPrint(cards, perPage);
    benchBackgroundPrint(Bench::intOption(argc, argv, "--background-cards", 10000, 10), 4);
    return 0;
}
