#pragma once
// What the frame benchmarks report besides Google Benchmark's mean: the median and the 99th
// percentile of the single frames of their fixed run, and which cores and how many drawing
// threads ran it, so that two runs can be compared.
#include <benchmark/benchmark.h>
#include <sched.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace bench {

using Clock = std::chrono::steady_clock;

inline double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

class FrameTimes {
public:
    explicit FrameTimes(std::size_t expected) { seconds_.reserve(expected); }
    void add(double seconds) { seconds_.push_back(seconds); }

    // Nearest-rank percentile (0..100) in seconds; 0 without samples.
    double percentile(double p) const {
        if (seconds_.empty()) return 0.0;
        std::vector<double> sorted = seconds_;
        std::sort(sorted.begin(), sorted.end());
        const auto rank = static_cast<std::size_t>(p / 100.0 * static_cast<double>(sorted.size()) + 0.5);
        return sorted[std::min(sorted.size() - 1, rank == 0 ? 0 : rank - 1)];
    }

    // Counters median_<unit> and p99_<unit>, the seconds multiplied by `scale` (1e6 for µs).
    void report(benchmark::State& state, double scale, const std::string& unit) const {
        state.counters["median_" + unit] = benchmark::Counter(percentile(50) * scale);
        state.counters["p99_" + unit] = benchmark::Counter(percentile(99) * scale);
    }

    // Writes one frame time in ms a line to the file named by OC_BENCH_FRAME_TIMES, if it is set,
    // so that the slow frames of a run can be found.
    void dumpIfAsked() const {
        const char* path = std::getenv("OC_BENCH_FRAME_TIMES");
        if (!path || !*path) return;
        std::FILE* f = std::fopen(path, "w");
        if (!f) return;
        for (double s : seconds_) std::fprintf(f, "%.3f\n", s * 1e3);
        std::fclose(f);
    }

private:
    std::vector<double> seconds_;
};

// "cores 10-11, LP_NUM_THREADS=2": the cores this process may run on, and the drawing threads.
inline std::string runLabel() {
    cpu_set_t set;
    CPU_ZERO(&set);
    std::string cores;
    if (sched_getaffinity(0, sizeof set, &set) == 0) {
        for (int c = 0; c < CPU_SETSIZE; ++c) {
            if (!CPU_ISSET(c, &set)) continue;
            int last = c;
            while (last + 1 < CPU_SETSIZE && CPU_ISSET(last + 1, &set)) ++last;
            if (!cores.empty()) cores += ",";
            cores += last == c ? std::to_string(c) : std::to_string(c) + "-" + std::to_string(last);
            c = last;
        }
    }
    const char* threads = std::getenv("LP_NUM_THREADS");
    return "cores " + cores + ", LP_NUM_THREADS=" + (threads ? threads : "unset");
}

// Processor time of the whole process (every thread, the driver's included), in seconds.
inline double processCpuSeconds() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
           static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) * 1e-6;
}

// A "VmRSS" / "VmHWM" line of /proc/self/status in MB: resident memory now and at its peak
// (0 where it cannot be read).
inline double statusMegabytes(const char* field) {
    std::FILE* f = std::fopen("/proc/self/status", "r");
    if (!f) return 0.0;
    char line[256];
    double kb = 0.0;
    const std::size_t n = std::strlen(field);
    while (std::fgets(line, sizeof line, f)) {
        if (std::strncmp(line, field, n) == 0 && line[n] == ':') {
            kb = std::atof(line + n + 1);
            break;
        }
    }
    std::fclose(f);
    return kb / 1024.0;
}
inline double residentMegabytes() { return statusMegabytes("VmRSS"); }
inline double peakResidentMegabytes() { return statusMegabytes("VmHWM"); }

}  // namespace bench
