// The real game killed at chosen points of its saves (OC_FAULT_KILL_AT_FILE_OP: the file layer
// sends itself SIGKILL before its Nth file operation), then started again as a player would. The
// next start must find the old state or the new one, never a mix, keep no temporary file and find
// nothing damaged. Also: a SIGTERM or SIGINT ends the game in order, with every pending write done.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/log.h"
#include "engine/storage/record_file.h"
#include "engine/storage/settings_store.h"
#include "engine/storage/temp_dir.h"
#include "profile/save_files.h"

namespace {

namespace fs = std::filesystem;

// Starts the game with `args`; `killAt` > 0 arms the fault hook. Answers the wait status.
pid_t startGame(const std::vector<std::string>& args, long killAt) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        if (killAt > 0)
            ::setenv("OC_FAULT_KILL_AT_FILE_OP", std::to_string(killAt).c_str(), 1);
        else
            ::unsetenv("OC_FAULT_KILL_AT_FILE_OP");
        ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
        ::setenv("SDL_AUDIODRIVER", "dummy", 1);
        // The game's chatter would bury the test's own output.
        std::freopen("/dev/null", "w", stdout);
        std::freopen("/dev/null", "w", stderr);
        std::vector<char*> argv{const_cast<char*>(OC_GAME_BINARY)};
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        ::execv(OC_GAME_BINARY, argv.data());
        ::_exit(127);
    }
    return pid;
}

int waitFor(pid_t pid) {
    int status = 0;
    ::waitpid(pid, &status, 0);
    return status;
}

int runGame(const std::vector<std::string>& args, long killAt = 0) { return waitFor(startGame(args, killAt)); }

void writeText(const fs::path& p, const std::string& text) { std::ofstream(p) << text; }

std::vector<std::string> namesWith(const fs::path& dir, const std::string& part) {
    std::vector<std::string> found;
    for (const auto& e : fs::directory_iterator(dir))
        if (e.path().filename().string().find(part) != std::string::npos) found.push_back(e.path().filename().string());
    return found;
}

struct Figures {
    int kills = 0, oldOrNew = 0, losses = 0, tempsLeft = 0, damaged = 0;
};

TEST(CrashDuringSave, EveryKillPointLeavesTheOldOrTheNewStateAndNoTemporaryFile) {
    engine::testing::TempDir tmp;
    const fs::path data = tmp / "data";
    const fs::path script = tmp / "save.oc";
    const std::vector<std::string> common = {"--headless", "--data-dir", data.string(), "--seed", "1"};
    auto withCommon = [&](std::vector<std::string> more) {
        std::vector<std::string> a = common;
        a.insert(a.end(), more.begin(), more.end());
        return a;
    };
    // Two keys written together in every save: a mix of two saves would show them apart. The
    // line-up saves the settings and the squad file while it opens; the exit saves once more.
    auto saveRun = [&](int value) {
        writeText(script, "set_int CrashA " + std::to_string(value) + "\nset_int CrashB " + std::to_string(value) +
                              "\nwait_for PlayerLineUpMenu/LineUp/2 5\nframes 2\nquit\n");
        return withCommon({"--open", "Menus/PlayerLineUpMenu", "--script", script.string()});
    };
    ASSERT_EQ(runGame(saveRun(1)), 0);  // the old state every kill starts from

    // Passes over every kill point (more for a longer soak).
    const char* passesEnv = std::getenv("OC_CRASH_TEST_PASSES");
    const int passes = passesEnv ? std::max(1, std::atoi(passesEnv)) : 1;
    Figures f;
    int value = 1;
    for (int pass = 0; pass < passes; ++pass) {
        for (long killAt = 1;; ++killAt) {
            const int before = value;
            const int status = runGame(saveRun(value + 1), killAt);
            if (WIFEXITED(status)) {
                ASSERT_EQ(WEXITSTATUS(status), 0);
                value = value + 1;  // ran to its end: every point of this run was tried
                break;
            }
            ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "at operation " << killAt;
            ++f.kills;
            ASSERT_EQ(runGame(withCommon({"--frames", "2"})), 0) << "the start after a kill at " << killAt;

            const auto temps = namesWith(data, ".tmp-");
            f.tempsLeft += static_cast<int>(temps.size());
            EXPECT_TRUE(temps.empty()) << "kill at " << killAt << " left " << temps.front();
            const auto damaged = namesWith(data, ".damaged-");
            f.damaged += static_cast<int>(damaged.size());
            EXPECT_TRUE(damaged.empty()) << "kill at " << killAt << ": " << damaged.front();

            engine::LogCapture quiet;
            engine::SettingsStore store(data);
            const int a = store.getInt("CrashA", -1), b = store.getInt("CrashB", -2);
            const bool consistent = a == b && (a == before || a == before + 1);
            f.oldOrNew += consistent ? 1 : 0;
            f.losses += consistent ? 0 : 1;
            EXPECT_TRUE(consistent) << "kill at " << killAt << ": CrashA " << a << ", CrashB " << b
                                    << ", expected both " << before << " or " << before + 1;
            const auto squad = engine::loadRecordFile(data / "PlayerListInfo.dat", savefiles::teamManagementSchema());
            EXPECT_EQ(squad.status, engine::RecordLoadStatus::Loaded) << "kill at " << killAt;
            value = a;  // the state the next kill starts from
        }
    }
    std::printf(
        "kills %d, starts with the old or the new state %d, losses %d, temporary files left %d, "
        "damaged files %d\n",
        f.kills, f.oldOrNew, f.losses, f.tempsLeft, f.damaged);
    EXPECT_GT(f.kills, 20);  // the runs did reach their saves
}

// An orderly stop by signal writes what is pending, as a quit does.
TEST(CrashDuringSave, TermAndIntSignalsEndTheGameWithEveryWriteDone) {
    for (int sig : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(sig == SIGTERM ? "SIGTERM" : "SIGINT");
        engine::testing::TempDir tmp;
        const fs::path data = tmp / "data";
        // Stored but never saved by the game itself: only the orderly exit writes it.
        writeText(tmp / "wait.oc", "set_int SignalKey 77\nwait 86400\n");
        const pid_t pid =
            startGame({"--headless", "--data-dir", data.string(), "--script", (tmp / "wait.oc").string()}, 0);
        // Until the game has started and stored the value (its data directory has its files).
        for (int i = 0; i < 200 && !fs::exists(data / "opencourt.log") && !fs::exists(data); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        std::this_thread::sleep_for(std::chrono::milliseconds(800));
        ::kill(pid, sig);
        const int status = waitFor(pid);
        EXPECT_TRUE(WIFEXITED(status)) << "status " << status;
        engine::LogCapture quiet;
        EXPECT_EQ(engine::SettingsStore(data).getInt("SignalKey", 0), 77);
        EXPECT_TRUE(namesWith(data, ".tmp-").empty());
    }
}

}  // namespace
