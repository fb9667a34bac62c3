/*
 * Checks a log file that takes in warnings and errors from the global logging calls while a RunLog
 * object is alive. One test opens three runs on the same file, each in its own scope so that the
 * run has ended before the file is read back, and the size measured after one run is the yardstick
 * for the next.
 */
#include "engine/storage/run_log.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "engine/storage/temp_dir.h"

namespace engine {
namespace {

std::string textOf(const std::filesystem::path& p) {
    std::ifstream in(p);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(RunLog, KeepsWarningsAndErrorsOfTheLastRunsAndStaysSmall) {
    engine::testing::TempDir dir;
    const auto file = dir / "opencourt.log";
    {
        RunLog log(file);
        logInfo("an ordinary line");
        EXPECT_FALSE(std::filesystem::exists(file));  // a quiet run writes nothing
        logWarning("the backup was not refreshed");
        logError("could not be saved");
    }
    const std::string first = textOf(file);
    EXPECT_NE(first.find("--- run of "), std::string::npos);
    EXPECT_NE(first.find("warning: the backup was not refreshed\nerror: could not be saved\n"), std::string::npos);
    EXPECT_EQ(first.find("ordinary"), std::string::npos);

    {
        RunLog log(file);  // a second run appends
        // Each message has 46 to 48 characters, so 800 of them offer more than 36,800 bytes and
        // must overrun one run's share.
        for (int i = 0; i < 800; ++i) logError("line " + std::to_string(i) + std::string(40, 'x'));
    }
    const auto size = std::filesystem::file_size(file);
    EXPECT_LE(size, first.size() + RunLog::kMaxRunBytes + 100);  // one run's share is capped
    EXPECT_NE(textOf(file).find("this run's part of the log is full"), std::string::npos);

    {
        RunLog log(file);  // past the limit: the old file is moved to .1 and a new one begins
        logError("fresh");
    }
    EXPECT_TRUE(std::filesystem::exists(dir / "opencourt.log.1"));
    // An unchanged size shows that the third run added nothing to the old file before moving it.
    EXPECT_EQ(std::filesystem::file_size(dir / "opencourt.log.1"), size);
    EXPECT_NE(textOf(file).find("error: fresh"), std::string::npos);
    EXPECT_EQ(textOf(file).find("line 0"), std::string::npos);
}

}  // namespace
}  // namespace engine
