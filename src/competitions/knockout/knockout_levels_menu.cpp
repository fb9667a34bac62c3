/*
 * Builds the knockout ladder and fills it in from the saved series. The builder lays out three
 * covered flags, their step names and an arrow, and stores references to them in the manager;
 * Start then reads the match number and team list from GameConstants and sets the title, flags,
 * covers and arrow. The two buttons set the menu state and switch to another screen; the next
 * button also passes the chosen opponent to the controller.
 */
#include "competitions/knockout/knockout_levels_menu.h"

#include <algorithm>

#include "content/ui_kit.h"
#include "engine/core/world.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "menus/shared/menu_manager.h"
#include "menus/shared/screen_switch.h"
#include "profile/game_context.h"

using engine::GameObject;

namespace {
// Shared by the flags, the step names and the arrow, so the arrow stays in line with its flag.
// Indexes must stay within 0..2.
constexpr float kFlagX[] = {-500.0f, 0.0f, 500.0f};
}

void KnockoutLevelsMenuManager::Start() {
    GameContext& ctx = GameContext::of(world());
    GameConstants& c = ctx.constants;
    // Comes before any read of the knockout values below, which would otherwise be stale.
    c.LoadKnockoutStaticVariablesValue();
    // Teams are drawn only at match 0 with no list yet. Reopening the ladder keeps the opponents
    // already drawn, and a series under way is never redrawn.
    if (c.knockoutMatchNumber == 0 && (!c.knockoutPlayingTeams || c.knockoutPlayingTeams->empty()))
        ctx.modes.KnockoutRandomTeamSelection();
    // Keeps the index inside kFlagX: a match number of 3 or more leaves the arrow on the final.
    const int step = std::clamp(c.knockoutMatchNumber, 0, 2);
    if (engine::Label* l = matchTitleLabel.get()) {
        l->text = GameModeManager::KnockoutMatchTitle(c.knockoutMatchNumber);
        // Ignores the time scale, so the bounce plays even if the game is paused.
        engine::Tween::scaleFrom(l->gameObject(), l->gameObject().transform().localScale() * 2.0f,
                                 {.time = 0.7f, .ease = "easeOutBounce", .ignoreTimeScale = true});
    }
    const std::vector<std::string> teams = c.knockoutPlayingTeams.value_or(std::vector<std::string>{});
    for (std::size_t i = 0; i < arrayOfFlags.size(); ++i) {
        engine::Sprite* flag = arrayOfFlags[i].get();
        if (!flag) continue;
        // A list shorter than the flags leaves the rest with an empty sprite name instead of
        // reading past its end.
        flag->spriteName = i < teams.size() ? teams[i] : "";
        // Match number 1 uncovers flags 0 and 1 and leaves the third under its "?". Child 0 is the
        // cover only because the builder adds it as the flag's first child.
        if (static_cast<int>(i) <= c.knockoutMatchNumber)
            if (engine::Transform* cover = flag->gameObject().transform().child(0))
                world().destroy(cover->gameObject());
    }
    if (GameObject* arrow = arrowPointingCurrentMatch.get()) {
        // Only x changes: the arrow keeps the height set by the builder and slides from the first
        // flag, so at match number 1 it goes from -500 to 0.
        glm::vec3 p = arrow->transform().localPosition();
        p.x = kFlagX[step];
        engine::Tween::moveTo(*arrow, p, {.time = 0.5f, .ignoreTimeScale = true, .isLocal = true});
    }
    if (GameObject* items = menuItemsWidget.get()) MenuManager::setVisibleAnimated(*items);
}

void KnockoutLevelsMenuManager::nextButtonClicked() {
    GameContext& ctx = GameContext::of(world());
    const GameConstants& c = ctx.constants;
    const std::size_t step = static_cast<std::size_t>(std::clamp(c.knockoutMatchNumber, 0, 2));
    // If the list is missing or too short, team2Name keeps its former value.
    if (c.knockoutPlayingTeams && step < c.knockoutPlayingTeams->size())
        ctx.controller.team2Name = (*c.knockoutPlayingTeams)[step];
    ctx.menu.state = MenuState::STADIUM_SELECTION_MENU;
    screens::switchTo(gameObject(), "Menus/StadiumSelectMenu");
}

// Leaves the match number and the team list alone, so the series can be picked up again.
void KnockoutLevelsMenuManager::backButtonClicked() {
    GameContext::of(world()).menu.state = MenuState::SELECTION_MENU;
    screens::switchTo(gameObject(), "Menus/SelectionMenu");
}

// ---------------------------------------------------------------------------------------------
// Layout

GameObject& buildKnockoutLevelsMenu(engine::World& w) {
    using M = KnockoutLevelsMenuManager;
    GameObject& root = w.createObject("KnockoutLevelsMenu");
    auto& m = root.addComponent<M>();
    m.matchTitleLabel = &ui_kit::childLabel(w, "MatchTitle", root, {0.0f, 350.0f}, "", 64, {1.0f, 0.8f, 0.25f, 1.0f});
    GameObject& items = ui_kit::uiObject(w, "menuItemsWidget", &root, {0.0f, 20.0f});
    m.menuItemsWidget = &items;
    ui_kit::panel(items, {1500.0f, 460.0f}, {0.04f, 0.06f, 0.12f, 0.75f});
    static const char* const kSteps[] = {"First Round", "Semi Final", "Final"};
    for (int i = 0; i < 3; ++i) {
        GameObject& flag = ui_kit::uiObject(w, "Flag" + std::to_string(i), &items, {kFlagX[i], 40.0f});
        // The panel sprite only holds the place until Start puts in the team's name. The push
        // order matters, as Start pairs arrayOfFlags[i] with team i.
        m.arrayOfFlags.push_back(&ui_kit::addSprite(flag, ui_kit::kPanelSprite, {260.0f, 170.0f}, ui_kit::kWhite));
        // The cover is the flag's first child.
        GameObject& cover = ui_kit::uiObject(w, "Cover", &flag, glm::vec2(0.0f));
        ui_kit::panel(cover, {270.0f, 180.0f}, {0.12f, 0.13f, 0.18f, 1.0f});
        ui_kit::childLabel(w, "CoverMark", cover, glm::vec2(0.0f), "?", 80, {0.6f, 0.62f, 0.7f, 1.0f});
        ui_kit::childLabel(w, "Step" + std::to_string(i), items, {kFlagX[i], -120.0f}, kSteps[i], 40);
    }
    // Starts above the first flag, where Start's move begins.
    GameObject& arrow = ui_kit::uiObject(w, "Arrow", &items, {kFlagX[0], 180.0f});
    ui_kit::addLabel(arrow, "▼", 64, {1.0f, 0.85f, 0.2f, 1.0f});
    m.arrowPointingCurrentMatch = &arrow;

    ui_kit::textButton(w, root, "BackButton", {-780.0f, -420.0f}, {240.0f, 96.0f}, "返回", {0.85f, 0.2f, 0.22f, 1.0f},
                       "backButtonClicked", ui_kit::call(m, &M::backButtonClicked));
    ui_kit::textButton(w, root, "NextButton", {760.0f, -420.0f}, {300.0f, 110.0f}, "下一场", {0.15f, 0.62f, 0.3f, 1.0f},
                       "nextButtonClicked", ui_kit::call(m, &M::nextButtonClicked), 48);
    return root;
}

void registerKnockoutLevelsMenu(engine::World& world) {
    world.registerResource(kKnockoutLevelsMenuPath, buildKnockoutLevelsMenu);
}
