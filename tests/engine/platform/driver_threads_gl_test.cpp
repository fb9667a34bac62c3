// With a window open on the software driver on two to four cores, each of its drawing threads runs
// on a core of its own; on more, they keep every core the game was given. Either way the game's own
// thread keeps every core it was given.
#include <gtest/gtest.h>
#include <sched.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "engine/platform/driver_threads.h"
#include "engine/render/gl_fixture.h"

namespace {

int allowedCount(pid_t thread) {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(thread, sizeof set, &set) != 0) return -1;
    return CPU_COUNT(&set);
}

int onlyCore(pid_t thread) {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(thread, sizeof set, &set) != 0 || CPU_COUNT(&set) != 1) return -1;
    for (int c = 0; c < CPU_SETSIZE; ++c) {
        if (CPU_ISSET(c, &set)) return c;
    }
    return -1;
}

using DriverThreadsGlTest = render_test::GlWindowTest;

TEST_F(DriverThreadsGlTest, SoftwareDrawingThreadsRunOnACoreEachOnAFewCores) {
    const int cores = allowedCount(0);
    const bool spread = engine::spreadsDrawingThreadsOver(cores);
    int threads = 0;
    std::set<int> used;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
        std::ifstream in(task.path() / "comm");
        std::string name;
        std::getline(in, name);
        if (!engine::softwareDrawingThreadIndex(name)) continue;
        ++threads;
        const auto thread = static_cast<pid_t>(std::stoi(task.path().filename().string()));
        if (spread) {
            const int core = onlyCore(thread);
            EXPECT_GE(core, 0) << name << " is not bound to one core";
            used.insert(core);
        } else {
            EXPECT_EQ(allowedCount(thread), cores) << name << " was pinned on " << cores << " cores";
        }
    }
    if (threads == 0 || cores < 2) GTEST_SKIP() << "no software drawing threads, or a single core";
    if (spread) {
        EXPECT_EQ(static_cast<int>(used.size()), std::min(threads, cores)) << "two threads share a core";
    }
    EXPECT_EQ(allowedCount(0), cores) << "the game's own thread lost cores";
}

}  // namespace
