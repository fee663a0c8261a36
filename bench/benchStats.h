// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The figures every latency benchmark prints, from samples in nanoseconds.

#include <QCoreApplication>

#include <sys/resource.h>

#include <algorithm>
#include <cstdio>
#include <numeric>
#include <vector>

namespace Bench {

struct Stats
{
    double median, mean, p90, min, max; // microseconds
    double q1, q3;                      // the quartiles, the spread about the median
};

inline Stats stats(std::vector<qint64> ns)
{
    std::sort(ns.begin(), ns.end());
    const size_t n = ns.size();
    const double median = n % 2 ? double(ns[n / 2]) : (ns[n / 2 - 1] + ns[n / 2]) / 2.0;
    const double mean = std::accumulate(ns.begin(), ns.end(), 0.0) / double(n);
    return {median / 1e3,
            mean / 1e3,
            double(ns[std::min(n - 1, n * 9 / 10)]) / 1e3,
            double(ns.front()) / 1e3,
            double(ns.back()) / 1e3,
            double(ns[n / 4]) / 1e3,
            double(ns[std::min(n - 1, n * 3 / 4)]) / 1e3};
}

inline void print(const char *name, const Stats &s)
{
    std::printf("%-34s median %8.1f us  quartiles %8.1f - %8.1f us  mean %8.1f us  p90 %8.1f us  min %8.1f us\n", name,
                s.median, s.q1, s.q3, s.mean, s.p90, s.min);
}

// The CPU the process has used, user and system, in seconds.
inline double cpuSeconds()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec)
        + double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// Everything posted so far is handled and painted.
inline void drain()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

} // namespace Bench
