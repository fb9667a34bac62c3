/*
 * Builds a throwaway install directory and source tree on disk, then looks names up in both
 * through findDataFile. The fixture makes the directories, and each test places the files it needs
 * before asking. A name that must fail is checked by its empty result and by its log line. The
 * last test looks at the running program's own roots instead.
 */
#include "engine/platform/data_files.h"

#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/log.h"
#include "engine/storage/temp_dir.h"

namespace {

using engine::DataRoots;
using engine::findDataFile;

class DataFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        roots_.installed = dir_ / "share/opencourt";
        roots_.source = dir_ / "src/assets";
        std::filesystem::create_directories(roots_.installed);
        std::filesystem::create_directories(roots_.source / "text");
    }
    // The stream is a temporary, so the file is written and closed by the end of the statement.
    // Its directory must exist already.
    void touch(const std::filesystem::path& p) { std::ofstream(p) << "x"; }

    engine::testing::TempDir dir_;
    DataRoots roots_;
};

TEST_F(DataFilesTest, InstalledCopyComesBeforeTheSourceTree) {
    touch(roots_.installed / "table.xml");
    touch(roots_.source / "table.xml");
    touch(roots_.source / "text/only_here.xml");
    EXPECT_EQ(findDataFile("table.xml", roots_), roots_.installed / "table.xml");
    EXPECT_EQ(findDataFile("text/only_here.xml", roots_), roots_.source / "text/only_here.xml");

    // A build run from its tree knows no install directory.
    DataRoots buildTree{{}, roots_.source};
    EXPECT_EQ(findDataFile("table.xml", buildTree), roots_.source / "table.xml");
}

TEST_F(DataFilesTest, MissingAndEscapingNamesGiveNothingAndALogLine) {
    // Two levels above either root is dir_ itself, so "../../secret.txt" leads to a file that
    // exists: only a refusal can give nothing here.
    touch(dir_ / "secret.txt");
    std::filesystem::create_directories(roots_.installed / "dir");
    const struct {
        const char* name;
        const char* logged;
    } cases[] = {
        {"nothing.xml", "Data file \"nothing.xml\" not found in "},
        {"dir", "Data file \"dir\" not found in "},  // a directory is not a data file
        {"../../secret.txt", "Refusing the data file name \"../../secret.txt\""},
        {"text/../../../secret.txt", "Refusing the data file name"},
        {"/etc/passwd", "Refusing the data file name \"/etc/passwd\""},
        {"", "Refusing the data file name \"\""},
    };
    for (const auto& c : cases) {
        // A new capture for each case, so that a line logged for an earlier name cannot satisfy
        // this one.
        engine::LogCapture log;
        EXPECT_FALSE(findDataFile(c.name, roots_).has_value()) << c.name;
        EXPECT_TRUE(log.contains(c.logged)) << c.name;
    }
}

TEST(ProgramDataRoots, InstalledRootSitsBesideTheProgramsDirectory) {
    const DataRoots& roots = engine::programDataRoots();
    ASSERT_FALSE(roots.installed.empty());
    EXPECT_EQ(roots.installed.filename(), "opencourt");
    EXPECT_EQ(roots.installed.parent_path().filename(), "share");
}

}  // namespace
