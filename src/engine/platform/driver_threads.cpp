/*
 * Finds a software GL driver's drawing threads by name among the process's own threads and pins
 * each to a core. Parsing the name, deciding whether to spread and choosing the core need no
 * system calls; the Linux part supplies them with the real cores and names. Threads started after
 * the spread are not picked up.
 */
#include "engine/platform/driver_threads.h"

#include <charconv>
#include <fstream>
#include <string>

#if defined(__linux__)
#include <sched.h>
#include <sys/types.h>

#include <filesystem>
#endif

#include "engine/core/log.h"

namespace engine {

std::optional<int> softwareDrawingThreadIndex(std::string_view threadName) {
    constexpr std::string_view kPrefix = "llvmpipe-";
    if (!threadName.starts_with(kPrefix)) return std::nullopt;
    const std::string_view digits = threadName.substr(kPrefix.size());
    int index = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
    // The whole rest of the name must be a number that fits an int: "llvmpipe-12" gives 12, while
    // "llvmpipe-" and "llvmpipe-3x" give nothing. from_chars accepts a minus sign, so
    // "llvmpipe--1" needs the check on index.
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size() || index < 0) {
        return std::nullopt;
    }
    return index;
}

bool spreadsDrawingThreadsOver(int allowedCores) { return allowedCores >= 2 && allowedCores <= kMostCoresToSpread; }

int coreForDrawingThread(int index, const std::vector<int>& allowedCores) {
    if (allowedCores.empty() || index < 0) return -1;
    // With cores {2, 5} allowed, threads 0, 1 and 2 go to cores 2, 5 and 2.
    return allowedCores[static_cast<std::size_t>(index) % allowedCores.size()];
}

#if defined(__linux__)
namespace {

std::vector<int> allowedCores() {
    std::vector<int> cores;
    cpu_set_t set;
    CPU_ZERO(&set);
    // On failure the list stays empty, and a count of 0 makes the caller leave the threads alone.
    if (sched_getaffinity(0, sizeof set, &set) != 0) return cores;
    for (int c = 0; c < CPU_SETSIZE; ++c) {
        if (CPU_ISSET(c, &set)) cores.push_back(c);
    }
    return cores;
}

std::string threadName(const std::filesystem::path& taskDir) {
    // If the thread has ended meanwhile, the name stays empty and the caller skips it.
    std::ifstream in(taskDir / "comm");
    std::string name;
    std::getline(in, name);
    return name;
}

bool pinThread(pid_t thread, int core) {
    cpu_set_t set;
    CPU_ZERO(&set);
    CPU_SET(core, &set);
    return sched_setaffinity(thread, sizeof set, &set) == 0;
}

}  // namespace

int spreadSoftwareDrawingThreads() {
    const std::vector<int> cores = allowedCores();
    if (!spreadsDrawingThreadsOver(static_cast<int>(cores.size()))) return 0;
    std::error_code error;
    std::filesystem::directory_iterator tasks("/proc/self/task", error);
    if (error) return 0;
    int pinned = 0;
    for (const auto& task : tasks) {
        const std::optional<int> index = softwareDrawingThreadIndex(threadName(task.path()));
        if (!index) continue;
        pid_t thread = 0;
        const std::string id = task.path().filename().string();
        // Each entry in the task directory is named after its thread id, which is what the
        // affinity call takes.
        if (std::from_chars(id.data(), id.data() + id.size(), thread).ec != std::errc()) continue;
        if (pinThread(thread, coreForDrawingThread(*index, cores))) ++pinned;
    }
    if (pinned > 0) {
        logInfo("Window: " + std::to_string(pinned) + " software drawing threads spread over " +
                std::to_string(cores.size()) + " cores");
    }
    return pinned;
}
#else
int spreadSoftwareDrawingThreads() { return 0; }
#endif

}  // namespace engine
