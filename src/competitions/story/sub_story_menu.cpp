/*
 * Builds the level list of the story in play and starts matches from it. Start first puts the
 * opponents on the slots, then sets ticks and locks from the stored wins. A level button reads its
 * level from its own object name and hands it to playLevel, while the next button passes the
 * stored levelNumber. Both routes meet in playLevel, which checks the level again, writes the
 * choice into the shared GameContext and switches to the pre-match screen. The layout code at the
 * end creates the objects these steps rely on.
 */
#include "competitions/story/sub_story_menu.h"

#include "competitions/setup/versus_menu.h"
#include "competitions/story/story_mode_menu.h"
#include "competitions/story/story_rules.h"
#include "content/map_widgets.h"
#include "content/ui_kit.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_collider.h"
#include "menus/shared/back_key.h"
#include "menus/shared/screen_switch.h"
#include "profile/game_context.h"

using engine::GameObject;

namespace {

constexpr const char* kWonSprite = "tick";
constexpr const char* kNotWonSprite = "Btn_Cross";

// The manager keeps references to the ticks only, so the button is reached as the tick's parent; a
// tick without a parent gives null and its slot is skipped.
GameObject* buttonOf(engine::Sprite& tick) {
    engine::Transform* p = tick.gameObject().transform().parent();
    return p ? &p->gameObject() : nullptr;
}

}  // namespace

void SubStoryMenuManager::showLevels() {
    const StoryModeConstants& stories = GameContext::of(world()).story;
    const int story = stories.storyNumber;
    // Stories 0 to 3 keep their number and everything else falls to 4: story 2 gives "region_2",
    // while 7 or -1 gives "region_4".
    continentName = "region_" + std::to_string(story >= 0 && story <= 3 ? story : 4);
    const std::vector<std::string> teams = StoryModeConstants::teamsOfStory(story);
    for (int i = 0; i < kLevelSlots; ++i) {
        engine::Sprite* tick = tickSprite[static_cast<size_t>(i)].get();
        GameObject* button = tick ? buttonOf(*tick) : nullptr;
        if (!button) continue;
        // Slots past the end of the opponent list are switched off: with three teams, slots 3 and
        // 4 disappear.
        const bool used = i < static_cast<int>(teams.size());
        button->SetActive(used);
        if (!used) continue;
        map_widgets::showTeam(*button, teams[static_cast<size_t>(i)]);
        // The pop-in ignores the time scale, so it also plays while game time is stopped.
        engine::Tween::scaleFrom(*button, glm::vec3(0.0f),
                                 {.time = 0.5f, .ease = "easeOutBounce", .ignoreTimeScale = true, .isLocal = true});
    }
}

void SubStoryMenuManager::Start() {
    // Names and flags go on first, so the open or closed look is the last thing applied to a
    // button.
    showLevels();
    showWonLevels();
}

void SubStoryMenuManager::showWonLevels() {
    const StoryModeConstants& stories = GameContext::of(world()).story;
    for (int i = 0; i < kLevelSlots; ++i) {
        engine::Sprite* tick = tickSprite[static_cast<size_t>(i)].get();
        if (!tick) continue;
        tick->spriteName = stories.isLevelWon(stories.storyNumber, i) ? kWonSprite : kNotWonSprite;
        GameObject* button = buttonOf(*tick);
        // Level 0 gets its tick but no lock handling, since it is open in every story and stays as
        // the layout built it.
        if (!button || i == 0) continue;
        const bool open = story_rules::isLevelOpen(stories, stories.storyNumber, i);
        // Collider and button are switched together with the look, so a closed level neither takes
        // clicks nor appears playable.
        if (auto* c = button->getComponent<engine::UiCollider>()) c->setEnabled(open);
        if (auto* b = button->getComponent<engine::Button>()) b->isEnabled = open;
        map_widgets::showPlayable(*button, open);
    }
}

void SubStoryMenuManager::Update() {
    if (menu_keys::backKeyPressed(world())) backButtonClicked();
}

void SubStoryMenuManager::backButtonClicked() { screens::switchTo(gameObject(), kStoryModeMenuPath); }

void SubStoryMenuManager::nextButtonClicked() { playLevel(GameContext::of(world()).story.levelNumber); }

// Refuses a closed level before anything in the context changes. The length check is needed
// besides isLevelOpen: in a story of three, winning level 2 would make level 3 count as open
// although it has no opponent. The clamp keeps the table index valid for a story number outside 0
// to 4.
void SubStoryMenuManager::playLevel(int level) {
    GameContext& ctx = GameContext::of(world());
    StoryModeConstants& stories = ctx.story;
    // The next button may name a level of another story that is not open here yet.
    if (!story_rules::isLevelOpen(stories, stories.storyNumber, level) ||
        level >= StoryModeConstants::region_teamCounts[static_cast<size_t>(std::clamp(stories.storyNumber, 0, 4))]) {
        engine::logWarning("SubStoryMenu: level " + std::to_string(level) + " of story " +
                           std::to_string(stories.storyNumber) + " is not open");
        return;
    }
    stories.levelNumber = level;
    // Only a real story number replaces the opponent; otherwise team2Name keeps its value.
    // Indexing by level relies on the team list being as long as the story's entry in
    // region_teamCounts.
    if (stories.storyNumber >= 0 && stories.storyNumber < StoryModeConstants::kStoryCount)
        ctx.controller.team2Name = StoryModeConstants::teamsOfStory(stories.storyNumber)[static_cast<size_t>(level)];
    ctx.levelSelection.storyMatchFrom = LevelSelectionManager::StoryMatchFrom::StoryLevels;
    screens::switchTo(gameObject(), kVersusMenuPath);
}

void OpenLevels::OnClick() {
    // addLevel names the buttons "0" to "4", and that name is the zero-based level passed on;
    // renaming a button changes what it starts.
    const std::optional<int> level = map_widgets::numberIn(gameObject().name());
    if (!level) {
        engine::logWarning("SubStoryMenu: button \"" + gameObject().name() + "\" carries no level number");
        return;
    }
    if (auto* menu = world().findObjectOfType<SubStoryMenuManager>()) menu->playLevel(*level);
}

// ---------------------------------------------------------------------------------------------
// Layout

namespace {

using M = SubStoryMenuManager;
// At a spacing of 340, buttons 300 wide leave gaps of 40.
const glm::vec2 kLevelSize{300.0f, 300.0f};

// Centres five slots around x = 0: slot 0 sits at -680, slot 2 at 0 and slot 4 at 680. The object
// name is zero-based while the visible label counts from 1.
void addLevel(engine::World& w, GameObject& parent, M& menu, int i) {
    map_widgets::FlagButton b = map_widgets::flagButton(
        w, parent, std::to_string(i), {(static_cast<float>(i) - 2.0f) * 340.0f, 0.0f}, kLevelSize, "", "OnClick", {});
    auto& levels = b.root->addComponent<OpenLevels>();
    b.button->bind("OnClick", ui_kit::call(levels, &OpenLevels::OnClick));
    ui_kit::childLabel(w, "LevelNumber", *b.root, {0.0f, 128.0f}, "第 " + std::to_string(i + 1) + " 关", 30,
                       map_widgets::kGold);
    // The tick must stay a direct child of the button, because buttonOf finds the button through
    // it. It shows the not-won sprite until Start sets the real state.
    GameObject& tick = ui_kit::uiObject(w, "tickSprite", b.root, {110.0f, 110.0f});
    menu.tickSprite[static_cast<size_t>(i)] = &ui_kit::addSprite(tick, kNotWonSprite, {56.0f, 56.0f}, ui_kit::kWhite);
}

}  // namespace

GameObject& buildSubStoryMenu(engine::World& w) {
    GameObject& root = w.createObject("SubStoryMenu");
    auto& menu = root.addComponent<M>();
    ui_kit::childLabel(w, "Title", root, {0.0f, 370.0f}, "选择关卡", 64, map_widgets::kGold);
    GameObject& levels = ui_kit::uiObject(w, "Levels", &root, {0.0f, 20.0f});
    for (int i = 0; i < M::kLevelSlots; ++i) addLevel(w, levels, menu, i);
    map_widgets::backButton(w, root, ui_kit::call(menu, &M::backButtonClicked));
    ui_kit::textButton(w, root, "nextButton", {800.0f, -470.0f}, {240.0f, 90.0f}, "开始", {0.15f, 0.62f, 0.3f, 1.0f},
                       "nextButtonClicked", ui_kit::call(menu, &M::nextButtonClicked), 40);
    return root;
}

void registerSubStoryMenu(engine::World& world) { world.registerResource(kSubStoryMenuPath, buildSubStoryMenu); }
