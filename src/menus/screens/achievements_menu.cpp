/*
 * Builds and runs the achievements screen. The builder creates the widgets and stores references
 * to them in the listener, whose Start then fills in the texts, the ticks and the target win
 * percentage. Update raises the bar towards that target one step a frame and removes the sound
 * source once it gets there. The data comes from the world's GameContext. Leaving goes through the
 * menu state when the match scene is active, and through a plain screen switch otherwise.
 */
#include "menus/screens/achievements_menu.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "content/sounds.h"
#include "content/ui_kit.h"
#include "engine/audio/audio_source.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_collider.h"
#include "engine/ui/ui_space.h"
#include "match/basket_match_scene.h"
#include "menus/dialogs/alert_dialog.h"
#include "menus/dialogs/dialog_layout.h"
#include "menus/shared/menu_manager.h"
#include "menus/shared/screen_switch.h"
#include "profile/achievements.h"
#include "profile/game_context.h"

using engine::GameObject;
using Names = AchievementManager::AchievementNames;

// The coin check comes first so that an achievement earned by opening the screen is already in the
// count and the ticks read below it.
void AchievementsMenuListener::Start() {
    CheckEarnCoinsAchievementStatus();
    CheckLevelIncreaseMessageStatus();
    AchievementManager achievements(GameContext::of(world()).store);
    if (engine::Label* l = achievementsLabel.get())
        l->text = std::to_string(achievements.getTotalNumberOfAchievementsUnlocked()) + " of 10";
    if (engine::Label* l = levelLabel.get()) l->text = std::to_string(achievements.getPlayerLevel());
    achievementsStatus();
    // Read once here; Update uses this copy, so a later change of the sound setting does not
    // affect a bar that is already rising.
    isSoundEnabled = GameContext::of(world()).controller.isSoundOn();
    sliderSteps_ = 0;
    if (engine::ProgressBar* bar = progressSlider.get()) bar->value = 0.0f;
    showWinRatio();
}

void AchievementsMenuListener::CheckEarnCoinsAchievementStatus() {
    GameContext& ctx = GameContext::of(world());
    // The threshold is inclusive: exactly 1000 coins earns the achievement, 999 does not.
    if (ctx.constants.getCoins() >= kCoinsForCoinsAchievement)
        AchievementManager(ctx.store).earnOnce(Names::EARN1000COINS);
}

// The hint about raising the level shows when all ten achievements are unlocked: with 9 the label
// is hidden, with 10 it names the number of matches to win.
void AchievementsMenuListener::CheckLevelIncreaseMessageStatus() {
    GameContext& ctx = GameContext::of(world());
    engine::Label* label = increaseLevel.get();
    if (!label) return;
    if (AchievementManager(ctx.store).getTotalNumberOfAchievementsUnlocked() < kAchievementCount) {
        label->gameObject().SetActive(false);
        return;
    }
    label->gameObject().SetActive(true);
    label->text = "赢 " + std::to_string(ctx.constants.matchesNeedToUpgradeLevel) + " 场比赛以提高级别";
}

// The loop index serves as both enumeration value and row number, so the enumeration, the sprite
// array and kAchievementTitles have to keep the same order. A row whose sprite is gone is skipped.
void AchievementsMenuListener::achievementsStatus() {
    AchievementManager achievements(GameContext::of(world()).store);
    for (int i = 0; i < kAchievementCount; ++i) {
        engine::Sprite* s = achievementsStatusArrary[static_cast<size_t>(i)].get();
        if (!s) continue;
        s->spriteName = achievements.IsAchievementUnlock(static_cast<Names>(i)) ? kTickSprite : kCrossSprite;
    }
}

// Writes the match counts at once but sets just the target for the bar; Update moves the bar and
// its percentage label up to it.
void AchievementsMenuListener::showWinRatio() {
    const ControllerScript& c = GameContext::of(world()).controller;
    const int played = c.totalNumberOfMatchesPlayed();
    const int won = c.totalNumberOfMatchesWon();
    // Without matches the division below would be by zero. A target of 0 also means that Update
    // has no step to take.
    if (played <= 0) {
        winPercentage = 0.0f;
        if (engine::Label* l = totalMatchesWon.get()) l->text = "0";
        if (engine::Label* l = totalMatchesPlayed.get()) l->text = "0";
        if (engine::Label* l = percentageSliderLabel.get()) l->text = "0%";
        return;
    }
    // The casts keep the fraction: 3 wins of 4 give 75, where integer division would give 0.
    winPercentage = static_cast<float>(won) / static_cast<float>(played) * 100.0f;
    engine::logInfo("winPercentage " + std::to_string(winPercentage));
    if (winPercentage < 0.0f || winPercentage > 100.0f) {
        // More wins than matches (or a negative count) is a damaged record: the bar stays in range.
        engine::logWarning("AchievementsMenuListener: " + std::to_string(won) + " wins of " + std::to_string(played) +
                           " matches; the win ratio is kept between 0 and 100");
        // 5 wins of 4 matches give 125, cut to 100, so the bar ends at step 200 with value 1.0.
        // The labels below still show the stored counts.
        winPercentage = std::clamp(winPercentage, 0.0f, 100.0f);
    }
    if (engine::Label* l = totalMatchesWon.get()) l->text = std::to_string(won);
    if (engine::Label* l = totalMatchesPlayed.get()) l->text = std::to_string(played);
}

void AchievementsMenuListener::Update() {
    // Each step is half a percent; counting whole steps keeps the bar and its label exact
    // (3 wins of 4 stop at 75%, not one float error short of it).
    const double reached = sliderSteps_ * kStepPercent;
    // The bar stops at the first step that is not below the target. For 1 win of 3 the target is
    // about 33.33: step 66 stands for 33.0 and is still below it, step 67 stands for 33.5 and ends
    // the rise.
    if (reached < winPercentage) {
        auto* source = gameObject().getComponent<engine::AudioSource>();
        // A new tick waits until the source reports that nothing is playing, so steps on
        // successive frames do not pile up sounds.
        if (isSoundEnabled && source && !source->isPlaying()) source->PlayOneShot(progressIncreaseSound);
        ++sliderSteps_;
        if (engine::ProgressBar* bar = progressSlider.get()) bar->value = sliderSteps_ * kSliderStep;
        // Two steps make one percent and the integer division drops the half: steps 66 and 67 both
        // read 33%.
        if (engine::Label* l = percentageSliderLabel.get()) l->text = std::to_string(sliderSteps_ / 2) + "%";
        return;
    }
    // The target is reached. Once the source is destroyed the lookup yields null, so later frames
    // skip this block.
    if (auto* source = gameObject().getComponent<engine::AudioSource>()) {
        engine::logInfo("23232");
        source->Stop();
        world().destroy(*source);
    }
}

void AchievementsMenuListener::backButtonClicked() {
    engine::World& w = world();
    if (w.activeSceneName() == basket_match::kSceneName) {
        // Opened over a finished match (the result's pop-up): the main menu lives in the menu
        // scene, so go there the way the result screen's own quit button does.
        w.setTimeScale(1.0f);
        // The state is set before the scene loads because the menu manager opens whichever menu
        // the state names when that scene starts.
        GameContext::of(w).menu.state = MenuState::MAIN_MENU;
        ControllerScript::LoadMenuScene(w);
        return;
    }
    screens::switchTo(gameObject(), "Menus/MainMenu");
}

void AchievementsMenuListener::progressBarHelpButton() {
    AlertDialogManager::open(world(), kProgressHelpText, /*enableCloseButton=*/false);
}

engine::Ref<GameObject> openAchievementsFromPopUp(engine::World& world) {
    MenuManagerState& menu = GameContext::of(world).menu;
    // The old state has to be saved before the next line overwrites it. A call made while the
    // state is already ACHIEVEMENT_MENU records that same state as the previous one.
    menu.previousState = menu.state;
    menu.state = MenuState::ACHIEVEMENT_MENU;
    return screens::open(world, kAchievementsMenuPath);
}

// ---------------------------------------------------------------------------------------------
// Layout

namespace {

using L = AchievementsMenuListener;

// What each achievement asks for, in enumeration order.
const char* const kAchievementTitles[L::kAchievementCount] = {
    "解锁淘汰赛",   "解锁锦标赛",  "打平一场比赛", "一场比赛得分超过6分", "一场比赛得分超过9分",
    "赢得10场比赛", "连胜5场比赛", "赢得淘汰赛",   "赢得锦标赛",          "拥有1000金币",
};

const glm::vec4 kGold{1.0f, 0.8f, 0.25f, 1.0f};

// The static is made on the first call and shared by later builds of the screen, so reopening it
// does not create the clip again.
std::shared_ptr<const engine::AudioClip> tickSound() {
    // A short clip kept for the whole run; a whole bank would hold the menu music as well.
    static const std::shared_ptr<const engine::AudioClip> tick = sounds::makeCoin();
    return tick;
}

// Builds a caption with its value beside it and returns the value label, which the caller keeps
// for the listener to update. The "0" stands until Start writes the real number.
engine::Label& valueRow(engine::World& w, GameObject& parent, const std::string& name, glm::vec2 at,
                        const std::string& caption) {
    GameObject& row = ui_kit::uiObject(w, name + "Row", &parent, at);
    ui_kit::childLabel(w, name + "Caption", row, {-120.0f, 0.0f}, caption, 36);
    return ui_kit::childLabel(w, name, row, {120.0f, 0.0f}, "0", 40, kGold);
}

void addAchievementList(engine::World& w, GameObject& items, L& listener) {
    GameObject& list = ui_kit::uiObject(w, "AchievementList", &items, {-380.0f, 0.0f});
    ui_kit::panel(list, {760.0f, 640.0f});
    for (int i = 0; i < L::kAchievementCount; ++i) {
        // Rows run downwards 61 apart: row 0 sits at 276 and row 9 at 276 - 549 = -273, which
        // keeps all ten within the panel's 640 height.
        const glm::vec2 at{0.0f, 276.0f - 61.0f * static_cast<float>(i)};
        GameObject& row = ui_kit::uiObject(w, "Achievement" + std::to_string(i), &list, at);
        ui_kit::childLabel(w, "AchievementTitle" + std::to_string(i), row, {-60.0f, 0.0f}, kAchievementTitles[i], 32);
        GameObject& status = ui_kit::uiObject(w, "AchievementStatus" + std::to_string(i), &row, {310.0f, 0.0f});
        // Each row starts with a cross; achievementsStatus picks the real sprite in Start.
        listener.achievementsStatusArrary[static_cast<size_t>(i)] =
            &ui_kit::addSprite(status, L::kCrossSprite, {52.0f, 52.0f}, ui_kit::kWhite);
    }
}

void addProfile(engine::World& w, GameObject& items, L& listener) {
    GameObject& profile = ui_kit::uiObject(w, "Profile", &items, {420.0f, 0.0f});
    ui_kit::panel(profile, {680.0f, 640.0f});
    listener.levelLabel = &valueRow(w, profile, "levelLabel", {0.0f, 250.0f}, "级别");
    listener.achievementsLabel = &valueRow(w, profile, "achievementsLabel", {0.0f, 175.0f}, "成就");
    listener.totalMatchesPlayed = &valueRow(w, profile, "totalMatchesPlayed", {0.0f, 100.0f}, "比赛");
    listener.totalMatchesWon = &valueRow(w, profile, "totalMatchesWon", {0.0f, 25.0f}, "胜利");
    listener.increaseLevel = &ui_kit::childLabel(w, "increaseLevel", profile, {0.0f, -50.0f}, "", 30, kGold);

    GameObject& bar = ui_kit::uiObject(w, "progressSlider", &profile, {-30.0f, -140.0f});
    ui_kit::addSprite(bar, ui_kit::kPanelSprite, {500.0f, 44.0f}, {0.0f, 0.0f, 0.0f, 0.7f});
    GameObject& fill = ui_kit::uiObject(w, "progressSliderFill", &bar, glm::vec2(0.0f));
    engine::Sprite& fillSprite =
        ui_kit::addSprite(fill, ui_kit::kPanelSprite, {500.0f, 44.0f}, {0.2f, 0.75f, 0.35f, 1.0f});
    // The fill starts empty to match the zero that Start gives the bar. It has the same size as
    // its dark backing, so a full bar covers it.
    fillSprite.fillAmount = 0.0f;
    auto& progress = bar.addComponent<engine::ProgressBar>();
    // The progress bar needs its foreground sprite, since the listener sets just the bar's value
    // and does not touch the fill itself.
    progress.foreground = &fillSprite;
    listener.progressSlider = &progress;
    listener.percentageSliderLabel =
        &ui_kit::childLabel(w, "percentageSliderLabel", profile, {0.0f, -210.0f}, "0%", 40);
    ui_kit::textButton(w, profile, "progressBarHelpButton", {280.0f, -140.0f}, {64.0f, 64.0f}, "?",
                       dialog_layout::kActionColour, "progressBarHelpButton",
                       ui_kit::call(listener, &L::progressBarHelpButton), 40);
}

}  // namespace

GameObject& buildAchievementsMenu(engine::World& w) {
    GameObject& root = w.createObject("PlayerAchievementsMenu");
    // The menu scene gives its UIRoot this tag, so finding no such object means that the screen
    // was opened elsewhere.
    if (!w.findWithTag("UI")) {
        // Over a finished match (from the result's pop-up) there is no menu backdrop behind the
        // screen: it brings its own, which also keeps touches off the court beneath.
        ui_kit::panel(root, {engine::UiSpace::kWidth, 1080.0f}, {0.02f, 0.04f, 0.1f, 0.94f});
        root.addComponent<engine::UiCollider>().size = {engine::UiSpace::kWidth, 1080.0f};
    }
    // The source has to sit on the same object as the listener, because Update looks for it on its
    // own game object.
    root.addComponent<engine::AudioSource>();
    auto& listener = root.addComponent<L>();
    listener.progressIncreaseSound = tickSound();
    ui_kit::childLabel(w, "Title", root, {0.0f, 340.0f}, "成就", 80, kGold);
    GameObject& items = ui_kit::uiObject(w, "menuItemsWidget", &root, {0.0f, -60.0f});
    listener.menuItemsWidget = &items;
    addAchievementList(w, items, listener);
    addProfile(w, items, listener);
    // Both panels hang under items and grow together; the title and the back button are children
    // of root and keep their size.
    MenuManager::setVisibleAnimated(items);  // grows into view as the screen is created
    ui_kit::textButton(w, root, "backButton", {-800.0f, -450.0f}, {240.0f, 96.0f}, "返回", dialog_layout::kCancelColour,
                       "backButtonClicked", ui_kit::call(listener, &L::backButtonClicked), 40);
    return root;
}
