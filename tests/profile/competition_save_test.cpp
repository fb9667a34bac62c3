// A competition save is one save across its files and the settings store: a game killed at any
// write of it, or a file that falls back to its last good copy, never mixes two saves.
#include "profile/competition_save.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>
#include <csignal>
#include <memory>

#include "engine/core/log.h"
#include "engine/storage/file_system_ops.h"
#include "engine/storage/settings_store.h"
#include "engine/storage/temp_dir.h"
#include "profile/game_context.h"
#include "profile/keys.h"
#include "profile/save_files.h"

namespace {

using engine::testing::TempDir;

// The real file operations, with the process killed (SIGKILL, no clean-up of any kind) on the
// n-th operation that changes the disk.
class KillingOps : public engine::PosixFileSystemOps {
public:
    int killAt = 0;  // 0: never
    int count = 0;
    engine::FsStatus openForWrite(const std::filesystem::path& p, engine::FileHandle& out) override {
        step();
        return PosixFileSystemOps::openForWrite(p, out);
    }
    engine::FsStatus write(engine::FileHandle f, const std::uint8_t* d, std::size_t n, std::size_t& w) override {
        step();
        return PosixFileSystemOps::write(f, d, n, w);
    }
    engine::FsStatus fsync(engine::FileHandle f) override {
        step();
        return PosixFileSystemOps::fsync(f);
    }
    engine::FsStatus rename(const std::filesystem::path& a, const std::filesystem::path& b) override {
        step();
        return PosixFileSystemOps::rename(a, b);
    }
    engine::FsStatus remove(const std::filesystem::path& p) override {
        step();
        return PosixFileSystemOps::remove(p);
    }

private:
    void step() {
        if (killAt != 0 && ++count == killAt) raise(SIGKILL);
    }
};

// The game on a data directory: a store, a context and the ops both write through.
struct Game {
    explicit Game(const std::filesystem::path& dir) : store(dir) {
        store.setFileSystemOps(ops);
        ctx.fileOps = ops.get();
    }
    std::shared_ptr<KillingOps> ops = std::make_shared<KillingOps>();
    engine::SettingsStore store;
    engine::Random random{1};
    GameContext ctx{store, random};
};

std::vector<tournamentTeam> table(int save, int rows) {
    std::vector<tournamentTeam> out;
    for (int i = 0; i < rows; ++i)
        out.emplace_back("S" + std::to_string(save) + "T" + std::to_string(i), save * 10 + i, i, false, save, 0, 0,
                         false);
    return out;
}

// Save `save` of a cup: the match number and four tables, each marked with the save's number.
void fillCup(GameContext& ctx, int save) {
    ctx.wc.wcMatchNumber = save;
    ctx.wc.wcknockoutMatch = save % 3;
    ctx.wc.wcPlayingTeams = table(save, 16);
    ctx.wc.wcKOTeams = table(save, 8);
    ctx.wc.wcSFTeams = save >= 2 ? table(save, 4) : std::vector<tournamentTeam>{};
    ctx.wc.wcFinalTeams = save >= 2 ? table(save, 2) : std::vector<tournamentTeam>{};
    ctx.controller.winningTeam = "W" + std::to_string(save);
}

// Which save a loaded cup is, or -1 when its parts come from different saves.
int loadedCupSave(GameContext& ctx) {
    ctx.wc.wcLoadtournamentStaticVariablesValue();
    const int save = ctx.wc.wcMatchNumber;
    const bool whole = ctx.wc.wcPlayingTeams == table(save, 16) && ctx.wc.wcKOTeams == table(save, 8) &&
                       ctx.wc.wcSFTeams == (save >= 2 ? table(save, 4) : std::vector<tournamentTeam>{}) &&
                       ctx.wc.wcFinalTeams == (save >= 2 ? table(save, 2) : std::vector<tournamentTeam>{}) &&
                       ctx.wc.wcknockoutMatch == save % 3 && ctx.controller.winningTeam == "W" + std::to_string(save);
    return whole ? save : -1;
}

// Runs `body` in a child process killed at the n-th disk write; true when the kill came.
template <class Body>
bool killedAt(const std::filesystem::path& dir, int n, Body body) {
    const pid_t pid = fork();
    if (pid == 0) {
        Game g(dir);
        g.ops->killAt = n;
        body(g);
        _exit(0);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

}  // namespace

TEST(CompetitionSave, AWorldCupKilledAtEveryWriteOfASaveLoadsAsOneWholeSave) {
    // Saves 1 and 2 made; save 3 killed at its n-th write, for every n until it completes.
    int kills = 0;
    for (int n = 1;; ++n) {
        TempDir dir;
        {
            Game g(dir.path());
            for (int save = 1; save <= 2; ++save) {
                fillCup(g.ctx, save);
                g.ctx.wc.wcSavetournamentStaticVariablesValue();
            }
        }
        const bool killed = killedAt(dir.path(), n, [](Game& g) {
            g.ctx.wc.wcLoadtournamentStaticVariablesValue();
            fillCup(g.ctx, 3);
            g.ctx.wc.wcSavetournamentStaticVariablesValue();
        });
        Game next(dir.path());
        const int loaded = loadedCupSave(next.ctx);
        SCOPED_TRACE("killed at write " + std::to_string(n));
        if (killed) {
            ++kills;
            EXPECT_TRUE(loaded == 2 || loaded == 3) << "a mixed or lost save: " << loaded;
        } else {
            EXPECT_EQ(loaded, 3);
            break;
        }
        // A second save after the crash, killed again at the same write, still leaves one save.
        killedAt(dir.path(), n, [](Game& g) {
            g.ctx.wc.wcLoadtournamentStaticVariablesValue();
            fillCup(g.ctx, 4);
            g.ctx.wc.wcSavetournamentStaticVariablesValue();
        });
        Game after(dir.path());
        const int again = loadedCupSave(after.ctx);
        EXPECT_TRUE(again == loaded || again == 4) << "after a second crash: " << again;
    }
    EXPECT_GT(kills, 20) << "the save has that many writes to be killed at";
}

TEST(CompetitionSave, ATournamentKilledAtEveryWriteKeepsItsTableAndMatchNumberTogether) {
    for (int n = 1;; ++n) {
        TempDir dir;
        {
            Game g(dir.path());
            g.ctx.constants.tournamentPlayingTeams = table(1, 10);
            g.ctx.constants.tournamentMatchNumber = 1;
            g.ctx.constants.SavetournamentStaticVariablesValue();
        }
        const bool killed = killedAt(dir.path(), n, [](Game& g) {
            g.ctx.constants.tournamentPlayingTeams = table(2, 10);
            g.ctx.constants.tournamentMatchNumber = 2;
            g.ctx.constants.SavetournamentStaticVariablesValue();
        });
        Game next(dir.path());
        next.ctx.constants.LoadtournamentStaticVariablesValue();
        const int number = next.ctx.constants.tournamentMatchNumber;
        SCOPED_TRACE("killed at write " + std::to_string(n));
        ASSERT_TRUE(number == 1 || number == 2);
        EXPECT_EQ(next.ctx.constants.tournamentPlayingTeams, table(number, 10));
        if (!killed) break;
    }
}

// A file that falls back to its backup (the main copy damaged) gives the copy of the committed
// save or none: never the save before it next to the newer files.
TEST(CompetitionSave, AFileDamagedAfterItsStagedCopyWasInstalledStillLoadsTheSameSave) {
    TempDir dir;
    Game g(dir.path());
    for (int save = 1; save <= 2; ++save) {
        fillCup(g.ctx, save);
        g.ctx.wc.wcSavetournamentStaticVariablesValue();
    }
    const std::filesystem::path group = savefiles::pathOf(g.ctx, savefiles::wcTeamInfo);
    for (const auto& copy : {group, std::filesystem::path(group.string() + ".next")}) {
        std::FILE* f = std::fopen(copy.c_str(), "wb");
        std::fputs("damaged", f);
        std::fclose(f);
    }
    Game next(dir.path());
    engine::LogCapture log;
    // Only the backup is left of the group table, and it belongs to save 1: the cup is not used.
    next.ctx.wc.wcLoadtournamentStaticVariablesValue();
    EXPECT_TRUE(next.ctx.wc.wcPlayingTeams.empty());
    EXPECT_EQ(next.ctx.wc.wcMatchNumber, 0);
    EXPECT_TRUE(log.contains("has no copy of it; the saved competition is not used"));
}
