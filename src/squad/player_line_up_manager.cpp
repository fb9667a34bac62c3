/*
 * Runs the line-up screen: each refresh loads the squad, takes a view of it into
 * tournament1.listPlayers, fills the entries from that view and derives the team bar from the
 * entries' skill bars. A pending isTeamTired flag makes the refresh write tired starters back and
 * run once more shortly after. Presses lead from the starters to the substitutes and on to the
 * player card. The back button retraces that path one panel at a time, then leaves for the menu
 * that suits the scene and mode.
 */
#include "squad/player_line_up_manager.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "profile/game_context.h"
#include "profile/team_catalogue.h"
#include "squad/squad_rules.h"
#include "squad/squad_store.h"
#include "squad/substitute_players_list.h"

void setPanelShown(const engine::Ref<engine::GameObject>& panel, bool on) {
    if (engine::GameObject* g = panel.get()) g->SetActive(on);
}

// A panel that is gone counts as hidden, so the chain in BackButtonClicked moves on to the next
// one.
bool panelShown(const engine::Ref<engine::GameObject>& panel) {
    const engine::GameObject* g = panel.get();
    return g && g->activeSelf();
}

PlayerLineUpManager* PlayerLineUpManager::of(engine::World& world) {
    return world.findObjectOfType<PlayerLineUpManager>();
}

void PlayerLineUpManager::Start() {
    OnGameRefresh();
    const std::string advice = GameContext::of(world()).constants.managerAdvice.value_or("");
    if (engine::Label* l = managerAdvice.get()) {
        l->text = advice;
        l->localisationKey = advice;
    }
    // The reference is kept because BackButtonClicked uses it to show the object again.
    teamPrefab = world().findWithTag("Teams");
    if (engine::GameObject* t = teamPrefab.get()) t->SetActive(false);
}

// The loop is bounded by the ten slots here and not by the catalogue, so both catalogue arrays
// need at least ten entries.
void PlayerLineUpManager::teamLineUp() {
    for (size_t i = 0; i < playerListTeamArray.size(); ++i) {
        playerListTeamArray[i] = std::string(catalogue::getArrayOfPlayers[i]);
        playerListTeamNumArray[i] = std::string(catalogue::getNumberOfPlayers[i]);
    }
}

void PlayerLineUpManager::loadPlayerList() { squad::loadPlayerList(GameContext::of(world())); }

void PlayerLineUpManager::OnGameRefresh() {
    GameContext& ctx = GameContext::of(world());
    teamLineUp();
    loadPlayerList();
    tournament1.listPlayers = squad::squadView(ctx);
    ctx.constants.loadMySelectedTeam();
    // Needs the view and mySelectedTeam from the lines above, and builds the sum that showTeamBar
    // reads next.
    showEntries();
    showTeamBar();
    // showEntries adds to both totals without resetting them, so they go back to zero for the next
    // refresh. Otherwise the percentage would grow each time and the tired markers would run out.
    skillAverage = 0.0f;
    avalaibleSubs = 0;
    squad::saveSquad(ctx);
    ctx.constants.unlockPlayers();
    if (ctx.controller.isTeamTired) {
        DowngradeTiredPack();
        // DowngradeTiredPack has scheduled another refresh. With the flag cleared before that one
        // runs, the starters are tired once per request and the cycle ends.
        ctx.controller.isTeamTired = false;
    }
}

void PlayerLineUpManager::showEntries() {
    const std::string& team = GameContext::of(world()).constants.mySelectedTeam;
    const std::vector<TeamManagement>& view = tournament1.listPlayers;
    for (size_t i = 0; i < players.size() && i < view.size(); ++i) {
        SquadEntryWidget* entry = players[i].get();
        if (!entry) continue;
        entry->show(view[i], team);
        const float bar = entry->skillBarValue();
        if (i < static_cast<size_t>(squad::kStarters)) skillAverage += bar / 10.0f;
        const bool tired = bar < 0.5f;
        // Counted before the comparison, so the first kMaxTiredMarkers tired entries in squad
        // order are within the limit.
        if (tired) ++avalaibleSubs;
        entry->showTired(tired, avalaibleSubs <= squad::kMaxTiredMarkers);
    }
}

void PlayerLineUpManager::showTeamBar() {
    GameContext& ctx = GameContext::of(world());
    // Turns the summed tenths into the mean bar value. Five bars at 0.6 sum to 0.3, so performance
    // is 0.3 / 5 * 10 = 0.6 and the label reads 60%.
    const float performance = skillAverage / 5.0f * 10.0f;
    if (engine::Slider* s = AverageTeamSkills.get()) s->setValue(performance);
    ctx.constants.PLAYER_PERFORMANCE_VALUE = performance;
    ctx.constants.setPerformance();
    if (engine::Label* l = averageTeamSkillsLabel.get()) {
        l->text = std::to_string(static_cast<int>(std::lround(skillAverage / 5.0f * 1000.0f))) + "%";
    }
}

void PlayerLineUpManager::DowngradeTiredPack() {
    GameContext& ctx = GameContext::of(world());
    const std::vector<TeamManagement>& view = tournament1.listPlayers;
    std::vector<TeamManagement>& list = ctx.constants.teamPlayerList;
    for (size_t i = 0; i < static_cast<size_t>(squad::kStarters) && i < view.size() && i < list.size(); ++i) {
        list[i] = squad::tiredRecord(view[i]);
    }
    // Saved before the routine starts, because its refresh begins by loading the player list.
    squad::saveSquad(ctx);
    startRoutine(upgradedPlayerValues());
}

engine::Routine PlayerLineUpManager::upgradedPlayerValues() {
    // The wait lets the refresh that started this routine finish and clear isTeamTired before
    // OnGameRefresh runs again.
    co_await engine::waitSeconds(0.001f);
    OnGameRefresh();
    co_await engine::waitSeconds(0.021f);
    refreshSubstitutes();
}

void PlayerLineUpManager::refreshSubstitutes() {
    if (SubstitutePlayersList* subs = substitutes.get()) subs->OnGameRefresh();
}

void PlayerLineUpManager::selectedSubPlayer(engine::GameObject& playerName) {
    const int index = squadIndexOf(playerName);
    // A negative index means the object's name gave no squad index, and the press is ignored.
    if (index < 0) return;
    // Kept until PlayerSkillsManager::substitutePlayer swaps this index with the chosen
    // substitute.
    playerToSubstitute = index;
    setPanelShown(lineUpManager, false);
    setPanelShown(PlayerSkillManager, false);
    setPanelShown(PlayerSwapManager, true);
}

void PlayerLineUpManager::showAdvice(const std::string& text) {
    if (engine::Label* l = managerAdvice.get()) {
        l->text = text;
        l->localisationKey = text;
    }
    setPanelShown(TeamManager, true);
}

void PlayerLineUpManager::ResponseToTeamManager() { setPanelShown(TeamManager, false); }

void PlayerLineUpManager::BackButtonClicked() {
    if (engine::GameObject* t = teamPrefab.get()) t->SetActive(true);
    OnGameRefresh();
    refreshSubstitutes();
    if (panelShown(lineUpManager)) {
        leaveFromLineUp();
    } else if (panelShown(PlayerSwapManager)) {
        setPanelShown(lineUpManager, true);
        setPanelShown(PlayerSwapManager, false);
    } else if (panelShown(PlayerSkillManager)) {
        setPanelShown(PlayerSkillManager, false);
        setPanelShown(PlayerSwapManager, true);
    }
}

void PlayerLineUpManager::leaveFromLineUp() {
    engine::World& w = world();
    if (w.activeSceneName() != "Basket_Match") {
        engine::GameObject* ui = w.findWithTag("UI");
        w.instantiate("Menus/VersusMenu", ui ? &ui->transform() : nullptr);
        closeScreen();
        return;
    }
    switch (GameContext::of(w).modes.mode) {
        case GameMode::QUICK_MATCH:
        case GameMode::WORLDMAP:
        case GameMode::STORY: w.instantiate("SubMenus/MatchEndMenu_Quick"); break;
        case GameMode::KNOCKOUT: w.instantiate("SubMenus/MatchEndMenu_Knockout"); break;
        case GameMode::TOURNAMENT: w.instantiate("SubMenus/MatchEndMenu_Tournament"); break;
        case GameMode::WORLDCUP:
        case GameMode::QUARTERFINAL: w.instantiate("SubMenus/MatchEndMenu_WorldCup"); break;
        // Other modes open no end menu, but the header and the screen are still removed.
        default: break;
    }
    if (engine::GameObject* header = w.findWithTag("HeaderMenu")) w.destroy(*header);
    closeScreen();
}

void PlayerLineUpManager::closeScreen() { world().destroy(gameObject()); }
