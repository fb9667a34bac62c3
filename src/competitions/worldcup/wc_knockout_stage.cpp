/*
 * Draws the knockout table and starts the player's next knockout match. Start loads the cup, has
 * worldcup::buildKnockoutTables fill the rounds reached so far, saves if a later round was added,
 * and copies the teams into the flag columns made by buildWcKnockOuts. The next button asks the
 * rules for an opponent and goes to the versus menu, or to the loss menu when the player is out.
 * Once the final is played the winner is shown and the next button is removed.
 */
#include "competitions/worldcup/wc_knockout_stage.h"

#include "competitions/worldcup/worldcup_rules.h"
#include "content/ui_kit.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "menus/shared/back_key.h"
#include "menus/shared/screen_switch.h"
#include "profile/game_context.h"

using engine::GameObject;

namespace {

// The team's name doubles as its sprite name. Slots past the end of the round, or with an empty
// name, are hidden, so rounds not reached yet stay blank.
void show(std::vector<engine::Ref<engine::Sprite>>& sprites, const std::vector<tournamentTeam>& round) {
    for (std::size_t i = 0; i < sprites.size(); ++i) {
        engine::Sprite* s = sprites[i].get();
        if (!s) continue;
        const bool known = i < round.size() && !round[i].name.empty();
        s->gameObject().SetActive(known);
        if (known) s->spriteName = round[i].name;
    }
}

std::vector<std::string> names(const std::vector<tournamentTeam>& round, std::size_t count) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < count && i < round.size(); ++i) out.push_back(round[i].name);
    return out;
}

}  // namespace

void wcKnockOutStage::Start() {
    GameContext& ctx = GameContext::of(world());
    wcGameConstants& wc = ctx.wc;
    wc.wcLoadtournamentStaticVariablesValue();
    const bool finished = worldcup::stageOf(ctx) == worldcup::Stage::Finished;
    if (engine::Sprite* s = Winner.get()) {
        s->gameObject().SetActive(finished);
        // After the final the last recorded winner is the cup winner, which may be the opponent.
        if (finished) s->spriteName = ctx.controller.winningTeam.value_or("");
    }
    if (finished)
        if (GameObject* b = nextBtn.get()) world().destroy(*b);

    // A change in the summed sizes shows that a round was just filled: 0 to 4 when the semi-finals
    // are reached, 4 to 6 for the final. These rounds take their first team from the last recorded
    // winner, which the next match overwrites, so they are saved at once. The quarter-finals are
    // not counted, as they follow from the group tables.
    const std::size_t before = wc.wcSFTeams.size() + wc.wcFinalTeams.size();
    worldcup::buildKnockoutTables(ctx);
    if (wc.wcSFTeams.size() + wc.wcFinalTeams.size() != before) wc.wcSavetournamentStaticVariablesValue();
    wcQualifiedTeam = names(wc.wcKOTeams, 8);
    wcSemifinalTeam = names(wc.wcSFTeams, 4);
    wcfinalTeam = names(wc.wcFinalTeams, 2);
    show(qualifiers, wc.wcKOTeams);
    show(semiFinalist, wc.wcSFTeams);
    show(Finalist, wc.wcFinalTeams);
}

void wcKnockOutStage::Update() {
    if (menu_keys::backKeyPressed(world())) backBtn();
}

void wcKnockOutStage::nextButtonClicked() {
    engine::World& w = world();
    GameContext& ctx = GameContext::of(w);
    ctx.modes.mode = GameMode::QUARTERFINAL;
    ctx.menu.state = MenuState::WCKNOCKOUTS;
    // The mode and menu state are set even when this returns, which happens before the groups are
    // over and after the final.
    if (worldcup::stageOf(ctx) != worldcup::Stage::Knockout) return;
    const std::optional<std::string> opponent = worldcup::nextKnockoutOpponent(ctx);
    if (!opponent) {
        // The first knockout slot is always the player's while the player is in.
        if (ctx.wc.wcknockoutMatch > 0) screens::open(w, "SubMenus/wcLossMenu");
        return;
    }
    // Both names are needed: applyMatchResult records team2Name as the winner if the player loses.
    ctx.constants.tournamentOppenentTeam = *opponent;
    ctx.controller.team2Name = *opponent;
    screens::switchTo(gameObject(), "Menus/VersusMenu");
}

void wcKnockOutStage::backBtn() {
    GameContext::of(world()).menu.state = MenuState::WORLDCUP_MENU;
    screens::switchTo(gameObject(), "Menus/wcGroupStage");
}

// ---------------------------------------------------------------------------------------------
// Layout

namespace {

// A column of `count` flags at `x`, spread over the table's height.
void column(engine::World& w, GameObject& table, const std::string& name, float x, int count, glm::vec2 size,
            std::vector<engine::Ref<engine::Sprite>>& out) {
    // Splits the height into equal cells and centres a flag in each. With 8 flags a cell is 67.5
    // high, so y runs from 236.25 down to -236.25; a single flag lands at 0.
    const float span = 540.0f;
    for (int i = 0; i < count; ++i) {
        const float y = span / 2.0f - (static_cast<float>(i) + 0.5f) * span / static_cast<float>(count);
        GameObject& slot = ui_kit::uiObject(w, name + std::to_string(i), &table, {x, y});
        // The frame is 14 larger than the flag, which leaves a border of 7 on each side.
        ui_kit::panel(slot, size + glm::vec2(14.0f), {0.2f, 0.24f, 0.34f, 1.0f});
        GameObject& flag = ui_kit::uiObject(w, "Flag", &slot, glm::vec2(0.0f));
        // The panel sprite is a placeholder until Start puts a team's name in spriteName.
        out.push_back(&ui_kit::addSprite(flag, ui_kit::kPanelSprite, size, ui_kit::kWhite));
    }
}

}  // namespace

GameObject& buildWcKnockOuts(engine::World& w) {
    using M = wcKnockOutStage;
    GameObject& root = w.createObject("wcKnockOuts");
    auto& m = root.addComponent<M>();
    ui_kit::childLabel(w, "Title", root, {0.0f, 370.0f}, "世界杯淘汰赛", 60, {1.0f, 0.8f, 0.25f, 1.0f});
    GameObject& table = ui_kit::uiObject(w, "Table", &root, {0.0f, -30.0f});
    ui_kit::panel(table, {1500.0f, 640.0f}, {0.04f, 0.06f, 0.12f, 0.75f});
    // The caption positions must match the x values passed to column below; the four columns stand
    // 360 apart.
    struct Round {
        const char* caption;
        float x;
    };
    for (const Round& r :
         {Round{"四分之一决赛", -540.0f}, Round{"半决赛", -180.0f}, Round{"决赛", 180.0f}, Round{"冠军", 540.0f}})
        ui_kit::childLabel(w, std::string("Caption") + r.caption, table, {r.x, 285.0f}, r.caption, 34,
                           {1.0f, 0.85f, 0.2f, 1.0f});
    GameObject& tournament5 = ui_kit::uiObject(w, "tournament5", &table, glm::vec2(0.0f, -40.0f));
    column(w, tournament5, "Qualifier", -540.0f, 8, {84.0f, 50.0f}, m.qualifiers);
    GameObject& tournament6 = ui_kit::uiObject(w, "tournament6", &table, glm::vec2(0.0f, -40.0f));
    column(w, tournament6, "SemiFinalist", -180.0f, 4, {150.0f, 96.0f}, m.semiFinalist);
    GameObject& final = ui_kit::uiObject(w, "final", &table, glm::vec2(0.0f, -40.0f));
    column(w, final, "Finalist", 180.0f, 2, {190.0f, 124.0f}, m.Finalist);
    // column appends to a vector, so the single winner slot goes through a temporary one and its
    // only entry is kept.
    std::vector<engine::Ref<engine::Sprite>> winner;
    column(w, table, "Winner", 540.0f, 1, {230.0f, 150.0f}, winner);
    m.Winner = winner[0];

    ui_kit::textButton(w, root, "BackButton", {-780.0f, -420.0f}, {240.0f, 96.0f}, "返回", {0.85f, 0.2f, 0.22f, 1.0f},
                       "backBtn", ui_kit::call(m, &M::backBtn));
    // Kept so that Start can destroy the button once the cup is finished.
    m.nextBtn =
        &ui_kit::textButton(w, root, "NextButton", {760.0f, -420.0f}, {300.0f, 110.0f}, "下一场",
                            {0.15f, 0.62f, 0.3f, 1.0f}, "nextButtonClicked", ui_kit::call(m, &M::nextButtonClicked), 48)
             .gameObject();
    return root;
}

void registerWcKnockOuts(engine::World& world) { world.registerResource(kWcKnockOutsPath, buildWcKnockOuts); }
