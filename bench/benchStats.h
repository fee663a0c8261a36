// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The figures every benchmark prints. A figure taken from many samples is
// given with its spread: the quartiles Q1 and Q3 beside the median, so that
// two runs (or a program and its reference) can be told apart from noise on
// a shared machine. Quantiles interpolate linearly between the sorted
// samples (the median of an even count is the mean of the middle two).

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <sys/resource.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <numeric>
#include <string>
#include <vector>

namespace Bench {

struct Stats
{
    // In the samples' unit; microseconds from stats(ns).
    double q1 = 0, median = 0, q3 = 0, mean = 0, p90 = 0, p99 = 0, min = 0, max = 0;
};

// The quantile p (0 to 1) of sorted samples.
inline double quantile(const std::vector<double> &sorted, double p)
{
    if (sorted.empty())
        return 0;
    const double at = p * double(sorted.size() - 1);
    const size_t below = size_t(std::floor(at));
    const size_t above = std::min(below + 1, sorted.size() - 1);
    return sorted[below] + (at - double(below)) * (sorted[above] - sorted[below]);
}

// All zero for no samples.
inline Stats statsOf(std::vector<double> values)
{
    if (values.empty())
        return {};
    std::sort(values.begin(), values.end());
    Stats s;
    s.q1 = quantile(values, 0.25);
    s.median = quantile(values, 0.5);
    s.q3 = quantile(values, 0.75);
    s.p90 = quantile(values, 0.9);
    s.p99 = quantile(values, 0.99);
    s.mean = std::accumulate(values.begin(), values.end(), 0.0) / double(values.size());
    s.min = values.front();
    s.max = values.back();
    return s;
}

// The value after the option name on the command line, at least 1; fallback
// without one.
inline int countOption(int argc, char **argv, const char *name, int fallback)
{
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], name) == 0)
            return std::max(1, std::atoi(argv[i + 1]));
    }
    return fallback;
}

// From samples in nanoseconds, in microseconds.
inline Stats stats(const std::vector<qint64> &ns)
{
    std::vector<double> us;
    us.reserve(ns.size());
    for (qint64 v : ns)
        us.push_back(double(v) / 1e3);
    return statsOf(std::move(us));
}

// Sample by sample, a[i] / b[i]: the spread of a ratio between two series
// taken alternately.
inline std::vector<double> ratios(const std::vector<qint64> &a, const std::vector<qint64> &b)
{
    std::vector<double> r;
    for (size_t i = 0; i < std::min(a.size(), b.size()); ++i)
        r.push_back(double(a[i]) / double(b[i]));
    return r;
}

// "median M (Q1 A, Q3 B) unit", each scaled by scale, with the decimals given.
inline std::string spread(const Stats &s, int decimals, const char *unit, double scale = 1)
{
    char text[160];
    std::snprintf(text, sizeof text, "median %.*f (Q1 %.*f, Q3 %.*f)%s%s", decimals, s.median * scale, decimals,
                  s.q1 * scale, decimals, s.q3 * scale, *unit ? " " : "", unit);
    return text;
}

// The same for samples in any unit, with the largest after it.
inline std::string spreadAndMax(const std::vector<double> &values, int decimals, const char *unit)
{
    const Stats s = statsOf(values);
    char max[64];
    std::snprintf(max, sizeof max, ", max %.*f", decimals, s.max);
    return spread(s, decimals, unit) + max;
}

// One line for a latency, from stats() in microseconds; in another unit
// with the scale from microseconds to it.
inline void print(const char *name, const Stats &s, const char *unit = "us", double scale = 1, int decimals = 1)
{
    std::printf("%-34s %s  mean %.*f  p90 %.*f  min %.*f  max %.*f\n", name, spread(s, decimals, unit, scale).c_str(),
                decimals, s.mean * scale, decimals, s.p90 * scale, decimals, s.min * scale, decimals, s.max * scale);
}

// The ratio of two series' medians, with the spread of their sample-by-sample
// ratios beside it.
inline void printRatio(const char *name, double ofMedians, const std::vector<double> &pairRatios, const char *goal)
{
    std::printf("%-34s %.2f   sample by sample %s   goal %s\n", name, ofMedians,
                spread(statsOf(pairRatios), 2, "").c_str(), goal);
}

// The CPU the process has used, user and system, in seconds.
inline double cpuSeconds()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec)
        + double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// The CPU the process uses while its event loop runs for the given time,
// as a percentage of one core: over the whole stretch, and slice by slice
// for the spread.
struct CpuUse
{
    double seconds = 0; // CPU, user and system
    double elapsed = 0; // wall
    double sliceSeconds = 0;
    std::vector<double> slicePercent;

    double percent() const { return 100.0 * seconds / elapsed; }
};

inline CpuUse runAndMeasureCpu(double seconds, double sliceSeconds)
{
    CpuUse use;
    use.sliceSeconds = sliceSeconds;
    QEventLoop loop;
    QElapsedTimer wall;
    double cpuAtSlice = 0;
    qint64 wallAtSlice = 0;
    const auto endSlice = [&] {
        const double cpu = cpuSeconds();
        const qint64 now = wall.nsecsElapsed();
        use.slicePercent.push_back(100.0 * (cpu - cpuAtSlice) / (double(now - wallAtSlice) / 1e9));
        cpuAtSlice = cpu;
        wallAtSlice = now;
    };
    // Precise: a coarse timer of seconds may end up to 5% early.
    QTimer slices;
    slices.setTimerType(Qt::PreciseTimer);
    slices.setInterval(int(sliceSeconds * 1000));
    QObject::connect(&slices, &QTimer::timeout, endSlice);
    QTimer::singleShot(int(seconds * 1000), Qt::PreciseTimer, &loop, &QEventLoop::quit);
    const double cpu0 = cpuSeconds();
    cpuAtSlice = cpu0;
    wall.start();
    slices.start();
    loop.exec();
    use.seconds = cpuSeconds() - cpu0;
    use.elapsed = double(wall.nsecsElapsed()) / 1e9;
    return use;
}

inline void printCpu(const CpuUse &use, const char *goal)
{
    std::printf("CPU %.3f s user+system = %.3f%% of one core; %d slices of %.0f s: %s   goal %s\n", use.seconds,
                use.percent(), int(use.slicePercent.size()), use.sliceSeconds,
                spread(statsOf(use.slicePercent), 3, "%").c_str(), goal);
}

// Everything posted so far is handled and painted.
inline void drain()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

} // namespace Bench
