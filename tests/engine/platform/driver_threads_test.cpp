/*
 * Checks the rules for placing the software driver's drawing threads, with plain values and no
 * real threads. A thread name gives an index, the index picks a core from the allowed list, and
 * the core count decides whether threads are spread at all.
 */
#include "engine/platform/driver_threads.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

using engine::coreForDrawingThread;
using engine::softwareDrawingThreadIndex;
using engine::spreadsDrawingThreadsOver;

TEST(DriverThreadsTest, OnlyTheSoftwareDriversDrawingThreadsAreRecognised) {
    // The whole name must match: text before the prefix, a missing number, trailing letters or a
    // sign all give no index.
    const struct {
        std::string name;
        std::optional<int> index;
    } cases[] = {
        {"llvmpipe-0", 0},
        {"llvmpipe-12", 12},
        {"llvmpipe-", std::nullopt},
        {"llvmpipe-1x", std::nullopt},
        {"llvmpipe", std::nullopt},
        {"oc_bench", std::nullopt},
        {"xllvmpipe-1", std::nullopt},
        {"llvmpipe--1", std::nullopt},
        {"oc_benc:disk$0", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(softwareDrawingThreadIndex(c.name), c.index) << c.name;
}

TEST(DriverThreadsTest, ThreadsGoRoundTheAllowedCoresInOrder) {
    const std::vector<int> two = {3, 4};
    EXPECT_EQ(coreForDrawingThread(0, two), 3);
    EXPECT_EQ(coreForDrawingThread(1, two), 4);
    EXPECT_EQ(coreForDrawingThread(2, two), 3);  // more threads than cores: they share, in turn

    const std::vector<int> gappy = {0, 5, 9};
    EXPECT_EQ(coreForDrawingThread(1, gappy), 5);
    // Index 5 wraps round three cores to position 5 % 3 = 2, which holds core 9. The result is the
    // core's number, not its position.
    EXPECT_EQ(coreForDrawingThread(5, gappy), 9);

    EXPECT_EQ(coreForDrawingThread(0, {}), -1);
    EXPECT_EQ(coreForDrawingThread(-1, two), -1);
}

TEST(DriverThreadsTest, ThreadsAreSpreadOnlyOverAFewCores) {
    const struct {
        int cores;
        bool spread;
    } cases[] = {{0, false}, {1, false}, {2, true}, {3, true}, {4, true}, {5, false}, {8, false}, {15, false}};
    // Two to four cores spread; the cases 1 and 5 sit just outside each end.
    for (const auto& c : cases) EXPECT_EQ(spreadsDrawingThreadsOver(c.cores), c.spread) << c.cores << " cores";
}

}  // namespace
