/*
 * Moves four competitions between their fields in memory and the disk. The tournament and the
 * world cup keep standings lists, so they go through competition_save, which commits lists and
 * keys as one save; the knockout ladder and the sudden-death series fit into settings keys alone.
 * The two list loads and the ladder load trust stored teams only while the competition's flag key
 * reads 1, and the resets put that flag back to 0. None of the resets calls save on the store
 * itself.
 */
#include "profile/competition_progress.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "profile/competition_save.h"
#include "profile/game_context.h"
#include "profile/keys.h"
#include "profile/save_files.h"

namespace {

// The generation keys of the two competitions saved in files (see competition_save.h).
constexpr const char* kTournamentGeneration = "tournamentSave.generation";
constexpr const char* kWorldCupGeneration = "wcSave.generation";

}  // namespace

// ---------------------------------------------------------------- tournament and knockout ladder

void GameConstants::SavetournamentStaticVariablesValue() {
    // A field of one row is a tournament still being drawn; it is never recorded.
    if (tournamentPlayingTeams.size() <= 1) return;
    // The entry points at the live list, not at a copy: commit reads the rows through this
    // pointer, and load replaces them through the same one.
    const competition_save::ListFile files[] = {
        {savefiles::playerInfo, "Tournament standings file", &tournamentPlayingTeams}};
    // commit runs this function only after the standings have been staged, so a failed write never
    // raises the flag. The function must not flush: commit saves the store once, with the
    // generation and row count added.
    competition_save::commit(ctx_, kTournamentGeneration, files, [this] {
        ctx_.store.setInt(keys::tournamentSave, 1);
        ctx_.store.setInt(keys::tournamentMatchNumber, tournamentMatchNumber);
    });
}

void GameConstants::LoadtournamentStaticVariablesValue() {
    // The field takes the stored flag even when it is not 1, so after the call it tells whether a
    // saved tournament was there.
    tournamentSave = ctx_.store.getInt(keys::tournamentSave, 0);
    if (tournamentSave != 1) return;
    // Emptied before the load because load does not always fill it: an Inconsistent result, or a
    // file without a generation that cannot be read, leaves the list as it was, and the previous
    // standings would live on.
    tournamentPlayingTeams.clear();
    tournamentMatchNumber = ctx_.store.getInt(keys::tournamentMatchNumber, 0);
    const competition_save::ListFile files[] = {
        {savefiles::playerInfo, "Tournament standings file", &tournamentPlayingTeams}};
    if (competition_save::load(ctx_, kTournamentGeneration, files) == competition_save::Loaded::Inconsistent) {
        // Half of one save and half of another is no tournament: a new one is drawn.
        tournamentMatchNumber = 0;
        return;
    }
    for (const tournamentTeam& t : tournamentPlayingTeams) {
        engine::logInfo("tornament load function : " + savefiles::describe(t));
        engine::logInfo("load function . " + t.name);
    }
    engine::logInfo(" playings team values dsaved file closed ");
}

// The generation key is left alone on purpose of numbering: the next save counts on from it, so
// its rows carry a number that the rows of the abandoned tournament do not have.
void GameConstants::tournamentQuitAndResetStaticVariables() {
    tournamentPlayingTeams.clear();
    tournamentSave = 0;
    tournamentMatchNumber = 0;
    LockTournament();
    ctx_.store.setInt(keys::tournamentSave, 0);
    ctx_.store.setInt(keys::tournamentMatchNumber, 0);
}

void GameConstants::SaveKnockoutStaticVariablesValue() {
    // A ladder that was never created counts as one without teams, so both cases end at the check
    // below and leave any earlier save untouched.
    const std::size_t count = knockoutPlayingTeams ? knockoutPlayingTeams->size() : 0;
    if (count < 2) return;
    ctx_.store.setInt(keys::knockoutSave, 1);
    // The ladder draw always fills every slot. Should a shorter ladder get here anyway, its
    // empty slots are stored as no team, which is also what loading a missing slot gives.
    if (count < static_cast<std::size_t>(knockoutTotalMatches))
        engine::logWarning("Knockout ladder has " + std::to_string(count) + " of " +
                           std::to_string(knockoutTotalMatches) + " opponents; the missing ones are saved as no team");
    // The loop runs over the slots, not over the names, so every slot key is rewritten and no name
    // of an earlier ladder survives. With 3 slots and 2 names, slots 0 and 1 get their names and
    // slot 2 gets "". Names beyond the last slot are not stored.
    for (int i = 0; i < knockoutTotalMatches; ++i) {
        const auto index = static_cast<std::size_t>(i);
        ctx_.store.setString(keys::knockoutPlayingTeams(i),
                             index < count ? (*knockoutPlayingTeams)[index] : std::string());
    }
    ctx_.store.setInt(keys::knockoutMatchNumber, knockoutMatchNumber);
    ctx_.store.save();
}

void GameConstants::LoadKnockoutStaticVariablesValue() {
    // Read before the flag is checked, so the number is refreshed even when no ladder is saved.
    // The reset relies on this: it sets only the key to 0, and a field still at 2 becomes 0 here.
    knockoutMatchNumber = ctx_.store.getInt(keys::knockoutMatchNumber, 0);
    knockoutSave = ctx_.store.getInt(keys::knockoutSave, 0);
    if (knockoutSave != 1) return;
    if (!knockoutPlayingTeams) knockoutPlayingTeams.emplace();
    // Without this, loading twice in one run would append the same slots again, and 3 opponents
    // would become 6.
    knockoutPlayingTeams->clear();
    for (int i = 0; i < knockoutTotalMatches; ++i)
        knockoutPlayingTeams->push_back(ctx_.store.getString(keys::knockoutPlayingTeams(i), ""));
}

void GameConstants::KnockoutQuitAndResetStaticVariables() {
    if (knockoutPlayingTeams) knockoutPlayingTeams->clear();
    knockoutSave = 0;
    ctx_.store.setInt(keys::knockoutSave, 0);
    ctx_.store.setInt(keys::knockoutMatchNumber, 0);
}

// ---------------------------------------------------------------- world cup

void wcGameConstants::wcSavetournamentStaticVariablesValue() {
    // With fewer than two group rows nothing is written at all, so a cup saved earlier stays as it
    // is, flag included.
    if (wcPlayingTeams.size() <= 1) return;
    // All four lists go into one commit and share one generation, so a group table can never be
    // resumed beside a final from another save. The temporary array from files() lives until the
    // call returns, which is as long as commit uses it.
    competition_save::commit(ctx_, kWorldCupGeneration, files(), [this] {
        ctx_.store.setInt(keys::wcSave, 1);
        ctx_.store.setInt(keys::wcMatchNumber, wcMatchNumber);
        ctx_.store.setInt(keys::wcKOMatchNumber, wcknockoutMatch);
        wcSaveWinningTeam();
    });
    engine::logInfo("wcSavetournamentStaticVariablesValue");
}

// Built anew on each call, with pointers to this object's own lists. The file names also become
// part of the row count keys, so save and load must both take them from here.
std::array<competition_save::ListFile, 4> wcGameConstants::files() {
    return {{{savefiles::wcTeamInfo, "World cup group file", &wcPlayingTeams},
             {savefiles::wcSuper8TeamInfo, "World cup super 8 file", &wcKOTeams},
             {savefiles::wcSFTeamInfo, "World cup super 4 file", &wcSFTeams},
             {savefiles::wcfinalTeamInfo, "World cup final file", &wcFinalTeams}}};
}

void wcGameConstants::wcLoadtournamentStaticVariablesValue() {
    wctournamentSave = ctx_.store.getInt(keys::wcSave, 0);
    if (wctournamentSave != 1) return;
    wcPlayingTeams.clear();
    // The stage numbers come first and the winner last, so a screen opened right after sees
    // one consistent stage.
    wcMatchNumber = ctx_.store.getInt(keys::wcMatchNumber, 0);
    wcknockoutMatch = ctx_.store.getInt(keys::wcKOMatchNumber, 0);
    // Inconsistent leaves the lists untouched, so the three knockout lists still hold whatever the
    // run had and are emptied by hand; the group list was already cleared above. The winner is not
    // loaded on this path.
    if (competition_save::load(ctx_, kWorldCupGeneration, files()) == competition_save::Loaded::Inconsistent) {
        // Half of one save and half of another is no cup: a new one starts.
        wcKOTeams.clear();
        wcSFTeams.clear();
        wcFinalTeams.clear();
        wcMatchNumber = 0;
        wcknockoutMatch = 0;
        return;
    }
    wcLoadWinningTeam();
}

void wcGameConstants::wcSaveWinningTeam() {
    // Before any match there is no winner; it is stored as no team.
    ctx_.store.setString(keys::WinningTeam, ctx_.controller.winningTeam.value_or(""));
}

// After a load the winner always has a value. A cup saved before any match comes back with ""
// instead of null, the same value as after a draw, so code that tells these two apart cannot rely
// on it after resuming.
void wcGameConstants::wcLoadWinningTeam() { ctx_.controller.winningTeam = ctx_.store.getString(keys::WinningTeam, ""); }

void wcGameConstants::wcQuitAndResetStaticVariables(engine::World& world) {
    wcPlayingTeams.clear();
    wcKOTeams.clear();
    wcSFTeams.clear();
    wcFinalTeams.clear();
    wcMatchNumber = 0;
    wcknockoutMatch = 0;
    wctournamentSave = 0;
    ctx_.constants.lockWorldCup();
    ctx_.store.setInt(keys::wcSave, 0);
    ctx_.store.setInt(keys::wcMatchNumber, 0);
    ctx_.store.setInt(keys::wcKOMatchNumber, 0);
    ctx_.store.setString(keys::WinningTeam, "");
    // The state has to be set before the scene is requested, as LoadMenuScene takes only the world
    // and leaves the state to its caller.
    ctx_.menu.state = MenuState::MAIN_MENU;
    ControllerScript::LoadMenuScene(world);
}

// ---------------------------------------------------------------- sudden-death series

void koGameConstants::saveSuddenDeathTournament() {
    // The match number is all there is to save. There is no flag key for this series, and the
    // write is not flushed here.
    ctx_.store.setInt(keys::SuddenDeathMatchNumber, suddenDeathMatchNumber);
}

void koGameConstants::LoadSuddenDeathTournament() {
    // The default is 1, not 0, because the matches are numbered from 1: a store without the key
    // starts at the first match.
    suddenDeathMatchNumber = ctx_.store.getInt(keys::SuddenDeathMatchNumber, 1);
}

void koGameConstants::SuddenDeathQuitAndResetStaticVariables() {
    ctx_.store.setInt(keys::SuddenDeathMatchNumber, 1);
    ctx_.constants.lockKnockout();
    isSuddenMatchWinner = 1;
    ctx_.store.setInt(keys::isSuddenMatchWinner, 1);
}

// ---------------------------------------------------------------- everything

void resetAllCompetitions(GameContext& ctx, engine::World& world) {
    // Only this first reset needs the world, for the menu scene; the other three work on the
    // context alone.
    ctx.wc.wcQuitAndResetStaticVariables(world);
    ctx.ko.SuddenDeathQuitAndResetStaticVariables();
    ctx.constants.KnockoutQuitAndResetStaticVariables();
    ctx.constants.tournamentQuitAndResetStaticVariables();
}
