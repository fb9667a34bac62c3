/*
 * Shows the tournament table between matches and leads on to the next one. Start loads the saved
 * state into the shared constants, lets the rules complete it and then fills the table rows that
 * the layout built. The next button has the rules pick an opponent before the screen changes, and
 * the back button leaves without choosing one. Standings, match number and opponent live in
 * GameContext, so this screen holds only references to its widgets.
 */
#include "competitions/tournament/tournament_levels_menu.h"

#include "competitions/tournament/tournament_rules.h"
#include "content/ui_kit.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "menus/shared/menu_manager.h"
#include "menus/shared/screen_switch.h"
#include "profile/game_context.h"

using engine::GameObject;

void TournamentLevelsMenuManager::Start() {
    GameContext& ctx = GameContext::of(world());
    ctx.constants.selectedContinent = "League";
    // The load has to come before prepareStandings, which draws a new field only when match number
    // and standings are both still empty; otherwise it would judge the state from before the load.
    ctx.constants.LoadtournamentStaticVariablesValue();
    tournament::prepareStandings(ctx, world().random());
    showStandings();
}

void TournamentLevelsMenuManager::showStandings() {
    const GameContext& ctx = GameContext::of(world());
    const GameConstants& c = ctx.constants;
    // tournamentMatchNumber counts from 0, so the first match is shown as 1.
    if (engine::Label* l = matchTitleLabel.get())
        l->text = "第 " + std::to_string(c.tournamentMatchNumber + 1) + " / " +
                  std::to_string(GameConstants::tournamentTotalMatches) + " 场";
    // The list is kept by ascending points; the table shows the leader on top.
    const int n = static_cast<int>(c.tournamentPlayingTeams.size());
    std::vector<int> order, ranks;
    // Walks the list from its end: with ten teams, row 9 comes first with rank 1 and row 0 last
    // with rank 10. Teams level on points still get different ranks.
    for (int i = n - 1; i >= 0; --i) {
        order.push_back(i);
        ranks.push_back(n - i);
    }
    standings_table::fill(tournamentTeamsRankingArray, c.tournamentPlayingTeams, order, c.mySelectedTeam, ranks);
}

void TournamentLevelsMenuManager::nextButtonClicked() {
    engine::World& w = world();
    GameContext& ctx = GameContext::of(w);
    // Numbers run from 0, so reaching the total means no match is left; the state is saved and the
    // screen stays open.
    if (ctx.constants.tournamentMatchNumber == GameConstants::tournamentTotalMatches) {
        ctx.constants.SavetournamentStaticVariablesValue();
        return;
    }
    // Marks the opponent as met and writes team2Name, so it must run once per match and before the
    // switch.
    tournament::chooseNextOpponent(ctx);
    ctx.menu.state = MenuState::VERSUS_MENU;
    screens::switchTo(gameObject(), "Menus/VersusMenu");
}

void TournamentLevelsMenuManager::backButtonClicked() {
    GameContext::of(world()).menu.state = MenuState::SELECTION_MENU;
    screens::switchTo(gameObject(), "Menus/SelectionMenu");
}

// ---------------------------------------------------------------------------------------------
// Layout

GameObject& buildTournamentLevelsMenu(engine::World& w) {
    using M = TournamentLevelsMenuManager;
    GameObject& root = w.createObject("TournamentLevelsMenu");
    auto& m = root.addComponent<M>();
    m.matchSubTitleLabel =
        &ui_kit::childLabel(w, "SubTitle", root, {-300.0f, 370.0f}, "俱乐部锦标赛", 56, {1.0f, 0.8f, 0.25f, 1.0f});
    // Starts empty because showStandings writes the match number when the screen opens.
    m.matchTitleLabel = &ui_kit::childLabel(w, "MatchTitle", root, {300.0f, 370.0f}, "", 44);

    GameObject& items = ui_kit::uiObject(w, "menuItemsWidget", &root, {0.0f, -30.0f});
    m.menuItemsWidget = &items;
    ui_kit::panel(items, {1100.0f, 700.0f}, {0.04f, 0.06f, 0.12f, 0.75f});
    // Ten rows match the ten-team field; they stay without standings until showStandings fills
    // them.
    m.tournamentTeamsRankingArray = standings_table::build(w, items, 10, 250.0f, 58.0f);
    MenuManager::setVisibleAnimated(items);

    ui_kit::textButton(w, root, "BackButton", {-780.0f, -420.0f}, {240.0f, 96.0f}, "返回", {0.85f, 0.2f, 0.22f, 1.0f},
                       "backButtonClicked", ui_kit::call(m, &M::backButtonClicked));
    ui_kit::textButton(w, root, "NextButton", {760.0f, -420.0f}, {300.0f, 110.0f}, "下一场", {0.15f, 0.62f, 0.3f, 1.0f},
                       "nextButtonClicked", ui_kit::call(m, &M::nextButtonClicked), 48);
    return root;
}

void registerTournamentLevelsMenu(engine::World& world) {
    world.registerResource(kTournamentLevelsMenuPath, buildTournamentLevelsMenu);
}
