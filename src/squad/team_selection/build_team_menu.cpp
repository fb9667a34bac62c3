/*
 * Plays the introduction through taps on the dialog and a timer that re-arms itself. The first tap
 * brings the build advice, the second swaps the dialog for the build button, and the button starts
 * the filling. The bar's value also serves as the finished flag: once it reaches 1, the next tap
 * opens the main menu and destroys this screen. The layout functions at the end create the objects
 * and store them in the script's references, which the steps above rely on.
 */
#include "squad/team_selection/build_team_menu.h"

#include "content/map_widgets.h"
#include "content/ui_kit.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/world.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_collider.h"
#include "menus/shared/screen_switch.h"
#include "profile/game_context.h"
#include "profile/level_map_progress.h"
#include "squad/team_selection/team_choice.h"

using engine::GameObject;

namespace {

constexpr const char* kHiringStatus = "招聘团队经理";
constexpr const char* kGreeting = "嗨，欢迎来到职业篮球联盟。我是你们的新团队经理，我希望和我们的团队玩得愉快.";
constexpr const char* kBuildAdvice = "让我们组建我们的团队";
constexpr const char* kCongratulation = "祝贺你，我们的建设团队成功了。让我们开始篮球之旅 ";
constexpr float kStepSeconds = 0.2f;
constexpr float kSmallestStep = 0.001f;
// An empty bar needs at least 25 steps, or 5 seconds. With a middling step of about 0.02 it takes
// some 50 steps, or 10 seconds.
constexpr float kLargestStep = 0.04f;

// The text is also the label's translation key, so the label shows its translation.
void showLocalised(engine::Label* label, const std::string& text) {
    if (!label) return;
    label->text = text;
    label->localisationKey = text;
}

// Accepts null, so callers can pass a reference's get() unchecked.
void setActive(GameObject* g, bool on) {
    if (g) g->SetActive(on);
}

}  // namespace

const char* BuildTeamScript::statusFor(float value) {
    // The middle band includes both its ends: 0.39 is still hiring, 0.4 and 0.75 are building, and
    // 0.76 is finalizing.
    if (value >= 0.0f && value < 0.4f) return "hiring team manager";
    if (value >= 0.4f && value <= 0.75f) return "building a team";
    return "finalizing team";
}

float BuildTeamScript::barValue() const {
    const engine::Slider* bar = buildProgressBar.get();
    // A missing bar counts as full, so the filling ends at its first tick and a tap on the dialog
    // leaves the screen instead of getting stuck.
    return bar ? bar->value() : 1.0f;
}

void BuildTeamScript::Start() {
    engine::World& w = world();
    // Recorded when the screen starts, without waiting for the bar to fill.
    level_map::completeLevel(GameContext::of(w).store, 1, 1);
    setActive(buildButton.get(), false);
    if (GameObject* h = w.findWithTag("HeaderMenu")) {
        // Kept so that hidemanager can show the same header again on leaving.
        header = h;
        h->SetActive(false);
    }
    if (engine::Slider* bar = buildProgressBar.get()) bar->gameObject().SetActive(false);
    showLocalised(status.get(), kHiringStatus);
    // Goes from 0 to 1, which tells hidemanager that the greeting is showing and the build advice
    // comes next.
    ++check;
    if (GameObject* box = dialogBox.get()) {
        // The growth is started from the completion callback, so it begins only after the box has
        // shrunk to nothing. That callback runs later, so it holds a reference and checks it
        // again, in case the box is gone by then.
        engine::Ref<GameObject> ref(box);
        engine::Tween::scaleTo(
            *box, glm::vec3(0.0f),
            {.time = 0.01f, .ease = "easeOutBounce", .ignoreTimeScale = true, .isLocal = true, .onComplete = [ref] {
                 if (GameObject* b = ref.get())
                     engine::Tween::scaleTo(*b, glm::vec3(1.0f),
                                            {.time = 0.5f,
                                             .delay = 0.3f,
                                             .ease = "easeOutBounce",
                                             .ignoreTimeScale = true,
                                             .isLocal = true});
             }});
    }
    showLocalised(advice.get(), kGreeting);
}

void BuildTeamScript::popDialog(float delay) {
    if (GameObject* box = dialogBox.get())
        engine::Tween::scaleFrom(
            *box, glm::vec3(0.0f),
            {.time = 0.5f, .delay = delay, .ease = "easeOutBounce", .ignoreTimeScale = true, .isLocal = true});
}

void BuildTeamScript::hidemanager() {
    engine::World& w = world();
    // Has to come before the tests of check, which stays at 2 after the advice: otherwise the tap
    // on the congratulation would bring the build button back.
    if (barValue() >= 1.0f) {
        engine::logInfo("destroy");
        GameContext::of(w).menu.state = MenuState::MAIN_MENU;
        screens::open(w, team_choice::kMainMenuPath);
        setActive(header.get(), true);
        // Comes last because the lines above still use this component and its header reference.
        w.destroy(gameObject());
    } else if (check == 1) {
        managerAdvices();
        check = 2;
    } else if (check > 1) {
        // The dialog box is a child of bg, so this hides the box and its tap area as well, until
        // onSuccessfulTeamBuild shows them again.
        setActive(bg.get(), false);
        setActive(buildButton.get(), true);
    }
}

void BuildTeamScript::managerAdvices() {
    popDialog(0.2f);
    showLocalised(advice.get(), kBuildAdvice);
}

void BuildTeamScript::buildTeamButtonCLicked() {
    if (engine::Slider* bar = buildProgressBar.get()) bar->gameObject().SetActive(true);
    // Hidden during the filling, so the button cannot be pressed a second time.
    setActive(buildButton.get(), false);
    setActive(TeamManager.get(), false);
    cancelInvoke("loadingProgress");  // one filling at a time
    loadingProgress();
}

void BuildTeamScript::loadingProgress() {
    // Looks only: the cosmetic source, so the bar never changes a seeded match.
    const float r = world().cosmeticRandom().Range(kSmallestStep, kLargestStep);
    // Each call arms one tick and the tick calls this method again, so there is no loop to end:
    // finishing just means not re-arming. The name has to match the one given to cancelInvoke in
    // buildTeamButtonCLicked.
    invoke("loadingProgress", kStepSeconds, [this, r] {
        // Tested before the step is added, so a bar that has just become full stays visible for
        // one more tick, 0.2 seconds, before the congratulation.
        if (barValue() >= 1.0f) {
            onSuccessfulTeamBuild();
            return;
        }
        showLocalised(status.get(), statusFor(barValue()));
        if (engine::Slider* bar = buildProgressBar.get()) bar->setValue(bar->value() + r);
        loadingProgress();
    });
}

void BuildTeamScript::onSuccessfulTeamBuild() {
    popDialog(0.2f);
    showLocalised(advice.get(), kCongratulation);
    setActive(TeamManager.get(), true);
    setActive(bg.get(), true);
    // Only hides the bar; its value stays full, and that is what makes the next tap on the dialog
    // leave the screen.
    if (engine::Slider* bar = buildProgressBar.get()) bar->gameObject().SetActive(false);
}

// ---------------------------------------------------------------------------------------------
// Layout

namespace {

using B = BuildTeamScript;

// The manager: a simple figure in a suit, drawn from panels.
void addManager(engine::World& w, GameObject& root, B& script) {
    GameObject& manager = ui_kit::uiObject(w, "TeamManager", &root, {-560.0f, -80.0f});
    ui_kit::addSprite(ui_kit::uiObject(w, "Body", &manager, {0.0f, -120.0f}), ui_kit::kPanelSprite, {300.0f, 360.0f},
                      {0.12f, 0.16f, 0.3f, 1.0f});
    ui_kit::addSprite(ui_kit::uiObject(w, "Shirt", &manager, {0.0f, -40.0f}), ui_kit::kPanelSprite, {90.0f, 200.0f},
                      {0.95f, 0.95f, 0.95f, 1.0f});
    ui_kit::addSprite(ui_kit::uiObject(w, "Tie", &manager, {0.0f, -60.0f}), ui_kit::kPanelSprite, {30.0f, 150.0f},
                      {0.8f, 0.15f, 0.15f, 1.0f});
    ui_kit::addSprite(ui_kit::uiObject(w, "Head", &manager, {0.0f, 150.0f}), "HudCircle", {170.0f, 170.0f},
                      {0.95f, 0.78f, 0.6f, 1.0f});
    script.TeamManager = &manager;
}

void addDialog(engine::World& w, GameObject& root, B& script) {
    GameObject& bg = ui_kit::uiObject(w, "bg", &root, {260.0f, 40.0f});
    script.bg = &bg;
    GameObject& box = ui_kit::uiObject(w, "dialogBox", &bg, glm::vec2(0.0f));
    ui_kit::panel(box, {1000.0f, 380.0f}, {0.96f, 0.96f, 0.92f, 0.97f});
    engine::Label& advice = ui_kit::childLabel(w, "advice", box, {0.0f, 20.0f}, "", 44, {0.1f, 0.1f, 0.15f, 1.0f});
    advice.width = 880.0f;
    advice.effect = engine::Label::Effect::None;
    script.advice = &advice;
    ui_kit::childLabel(w, "TapHint", box, {380.0f, -150.0f}, "点击继续 ▶", 30, {0.3f, 0.3f, 0.4f, 1.0f});
    // The tap area is as large as the panel, so the whole dialog reacts, not just the hint.
    ui_kit::clickable(box, {1000.0f, 380.0f}).bind("hidemanager", ui_kit::call(script, &B::hidemanager));
}

}  // namespace

GameObject& buildBuildTeamMenu(engine::World& w) {
    GameObject& root = w.createObject("BuildTeamMenu");
    ui_kit::panel(root, {1920.0f, 1080.0f}, {0.03f, 0.08f, 0.16f, 1.0f});
    // Created before the parts because the helpers below store objects in it and bind its methods.
    // Start reads those references, so it must not run until the tree is complete.
    auto& script = root.addComponent<B>();
    ui_kit::childLabel(w, "Title", root, {0.0f, 420.0f}, "组建你的球队", 64, map_widgets::kGold);
    addManager(w, root, script);
    addDialog(w, root, script);
    script.status = &ui_kit::childLabel(w, "status", root, {0.0f, -330.0f}, "", 40);
    map_widgets::Bar bar = map_widgets::progressBar(w, root, "buildProgressBar", {0.0f, -400.0f}, {1100.0f, 50.0f},
                                                    {0.15f, 0.62f, 0.3f, 1.0f});
    bar.label->text = "";
    script.buildProgressBar = bar.slider;
    engine::Button& build = ui_kit::textButton(w, root, "buildButton", {0.0f, -160.0f}, {420.0f, 120.0f}, "组建球队",
                                               {0.95f, 0.55f, 0.1f, 1.0f}, "buildTeamButtonCLicked",
                                               ui_kit::call(script, &B::buildTeamButtonCLicked), 52);
    script.buildButton = &build.gameObject();
    return root;
}

void registerBuildTeamMenu(engine::World& world) {
    world.registerResource(team_choice::kBuildTeamMenuPath, buildBuildTeamMenu);
}
