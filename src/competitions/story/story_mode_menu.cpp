/*
 * Shows the stories as a row of buttons, with progress on the open ones and a lock on the closed
 * ones. buildStoryModeMenu creates the row and stores each story's bar and lock in the manager by
 * index; Start then fills the bars from the story progress in GameContext and locks what is not
 * open yet. A click runs from OpenStories, which reads the index from its object's name, to
 * openStory, which records it and switches screens. Object name, array position and story number
 * therefore have to stay the same number.
 */
#include "competitions/story/story_mode_menu.h"

#include <string>

#include "competitions/story/story_rules.h"
#include "competitions/story/sub_story_menu.h"
#include "content/map_widgets.h"
#include "content/ui_kit.h"
#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/ui_collider.h"
#include "menus/shared/back_key.h"
#include "menus/shared/screen_switch.h"
#include "profile/game_context.h"

using engine::GameObject;

namespace {

// Relies on the bar being a direct child of its story button, as addStory builds it; a bar without
// a parent gives null.
GameObject* buttonOf(engine::Slider& bar) {
    engine::Transform* p = bar.gameObject().transform().parent();
    return p ? &p->gameObject() : nullptr;
}

// The collider and the button are switched together, so a closed story neither catches a press nor
// acts on one.
void setButtonEnabled(GameObject& button, bool on) {
    if (auto* c = button.getComponent<engine::UiCollider>()) c->setEnabled(on);
    if (auto* b = button.getComponent<engine::Button>()) b->isEnabled = on;
}

}  // namespace

void StoryModeMenuManager::Start() {
    GameContext& ctx = GameContext::of(world());
    StoryModeConstants& stories = ctx.story;
    for (int i = 0; i < StoryModeConstants::kStoryCount; ++i) {
        // storyNumber is shared, and this loop leaves it at the last index; openStory sets it
        // again before the story's screen opens.
        stories.storyNumber = i;
        progressResult = story_rules::progressSum(stories, i);
        engine::Slider* bar = progressBar[static_cast<size_t>(i)].get();
        if (!bar) continue;
        // The sum counts out of ten: 4 fills 0.4 of the bar, and 10 fills it.
        bar->setValue(progressResult / 10.0f);
        if (engine::Transform* label = bar->gameObject().transform().find("Label"))
            if (auto* l = label->gameObject().getComponent<engine::Label>())
                l->text = story_rules::progressText(progressResult);
        // The bounce ignores the time scale, so it also plays while game time is stopped.
        if (GameObject* button = buttonOf(*bar))
            engine::Tween::scaleFrom(*button, glm::vec3(0.0f),
                                     {.time = 0.5f, .ease = "easeOutBounce", .ignoreTimeScale = true, .isLocal = true});
    }
    // Starts at 1: the first story is not tested and stays open as built.
    for (int i = 1; i < StoryModeConstants::kStoryCount; ++i) {
        engine::Slider* bar = progressBar[static_cast<size_t>(i)].get();
        GameObject* button = bar ? buttonOf(*bar) : nullptr;
        if (!button) continue;
        const bool open = story_rules::isStoryOpen(stories, i);
        setButtonEnabled(*button, open);
        if (!open) {
            if (GameObject* lock = lockers[static_cast<size_t>(i)].get()) lock->SetActive(true);
            // The button was reached through the bar, so the bar can go only after that lookup.
            // The lock shown above then takes its place.
            world().destroy(bar->gameObject());
        }
    }
}

void StoryModeMenuManager::Update() {
    if (menu_keys::backKeyPressed(world())) backButtonClicked();
}

void StoryModeMenuManager::backButtonClicked() {
    GameContext::of(world()).menu.state = MenuState::MAIN_MENU;
    screens::switchTo(gameObject(), "Menus/MainMenu");
}

void OpenStories::OnClick() {
    // Object names count from zero while captions count from one: the button captioned "故事 3" is
    // named "2" and opens story 2.
    const std::optional<int> story = map_widgets::numberIn(gameObject().name());
    if (!story) {
        engine::logWarning("StoryModeMenu: button \"" + gameObject().name() + "\" carries no story number");
        return;
    }
    if (auto* list = world().findObjectOfType<StoryModeMenuManager>()) list->openStory(*story);
}

void StoryModeMenuManager::openStory(int story) {
    // Written before the switch, so the next screen finds the chosen story and not the index left
    // by Start.
    GameContext::of(world()).story.storyNumber = story;
    screens::switchTo(gameObject(), kSubStoryMenuPath);
}

// ---------------------------------------------------------------------------------------------
// Layout

namespace {

using M = StoryModeMenuManager;

struct StoryLook {
    const char* caption;
    glm::vec4 colour;
};
// addStory indexes this by story number, so the order has to follow the story numbering and there
// must be an entry for every story up to kStoryCount.
const StoryLook kStories[] = {
    {"非洲之旅", {0.75f, 0.45f, 0.12f, 1.0f}}, {"欧洲之旅", {0.2f, 0.35f, 0.75f, 1.0f}},
    {"大洋洲之旅", {0.1f, 0.55f, 0.6f, 1.0f}}, {"亚洲之旅", {0.7f, 0.2f, 0.25f, 1.0f}},
    {"美洲之旅", {0.35f, 0.55f, 0.2f, 1.0f}},
};
const glm::vec2 kStorySize{330.0f, 560.0f};

void addStory(engine::World& w, GameObject& parent, M& menu, int i) {
    const StoryLook& look = kStories[i];
    // Index 2 sits in the centre, with 0 at -710 and 4 at 710; steps of 355 leave 25 units between
    // buttons 330 wide. The name given here is the number OnClick reads back.
    GameObject& button =
        ui_kit::uiObject(w, std::to_string(i), &parent, {(static_cast<float>(i) - 2.0f) * 355.0f, 0.0f});
    ui_kit::panel(button, kStorySize, look.colour);
    ui_kit::childLabel(w, "Number", button, {0.0f, 220.0f}, "故事 " + std::to_string(i + 1), 40, map_widgets::kGold);
    ui_kit::childLabel(w, "Caption", button, {0.0f, 160.0f}, look.caption, 44);
    const std::vector<std::string> teams = StoryModeConstants::teamsOfStory(i);
    for (size_t t = 0; t < teams.size(); ++t) {
        // Flags run down from 80 in steps of 56, so 80, 24, -32; at 46 high they stand 10 units
        // apart.
        GameObject& flag =
            ui_kit::uiObject(w, "Flag" + std::to_string(t), &button, {0.0f, 80.0f - static_cast<float>(t) * 56.0f});
        ui_kit::addSprite(flag, teams[t], {72.0f, 46.0f}, ui_kit::kWhite);
    }
    auto& open = button.addComponent<OpenStories>();
    ui_kit::clickable(button, kStorySize).bind("OnClick", ui_kit::call(open, &OpenStories::OnClick));
    map_widgets::Bar bar =
        map_widgets::progressBar(w, button, "progressBar", {0.0f, -235.0f}, {280.0f, 44.0f}, map_widgets::kGold);
    menu.progressBar[static_cast<size_t>(i)] = bar.slider;
    GameObject& lock = map_widgets::lockOver(w, button, {0.0f, -222.0f}, 80.0f);
    // Built hidden over the bar's place; Start shows it if the story is still closed.
    lock.SetActive(false);
    menu.lockers[static_cast<size_t>(i)] = &lock;
}

}  // namespace

GameObject& buildStoryModeMenu(engine::World& w) {
    GameObject& root = w.createObject("StoryModeMenu");
    // The manager comes first because addStory writes each bar and lock into it.
    auto& menu = root.addComponent<M>();
    ui_kit::childLabel(w, "Title", root, {0.0f, 370.0f}, "故事模式", 64, map_widgets::kGold);
    GameObject& stories = ui_kit::uiObject(w, "Stories", &root, {0.0f, -20.0f});
    for (int i = 0; i < StoryModeConstants::kStoryCount; ++i) addStory(w, stories, menu, i);
    map_widgets::backButton(w, root, ui_kit::call(menu, &M::backButtonClicked));
    return root;
}

void registerStoryModeMenu(engine::World& world) {
    // The main menu asks for the story list under a second spelling; both give the same screen.
    world.registerResource(kStoryModeMenuPath, buildStoryModeMenu);
    world.registerResource(kStoryModeMenuAltPath, buildStoryModeMenu);
}
