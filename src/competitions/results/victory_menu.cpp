/*
 * Presents the trophy and coins for a competition that has been won, and pays them. The game mode
 * selects the prize; Start shows it, asks the rewards code whether it is still due and only then
 * adds the coins. The close button removes the menu and, for the world cup modes, also resumes
 * time and loads the menu scene. Its tweens and counter are set up while the game may be paused,
 * so the decoration runs on real time.
 */
#include "competitions/results/victory_menu.h"

#include <string>

#include "content/menu_sprites.h"
#include "content/trophy_sprites.h"
#include "content/ui_kit.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_collider.h"
#include "engine/ui/ui_space.h"
#include "menus/dialogs/dialog_layout.h"
#include "menus/shared/coins_count_up.h"
#include "profile/competition_constants.h"
#include "profile/competition_rewards.h"
#include "profile/controller_script.h"
#include "profile/game_context.h"

using engine::GameObject;

namespace {

// Has to exceed the 110 of the result screen layout and the 100 of the round summary.
constexpr int kMenuDepth = 120;  // above the competition's result screen
const glm::vec4 kGold{1.0f, 0.85f, 0.2f, 1.0f};

// Both modes share one prize in victoryPrizeFor and one way out in Destroy; a further world cup
// mode would need adding in both places.
bool endsTheWorldCup(GameMode mode) { return mode == GameMode::WORLDCUP || mode == GameMode::QUARTERFINAL; }

}  // namespace

// Title and coins for a mode that ends a competition. An empty result is how Start learns that the
// mode has no prize, so a new competition must get its own case here.
std::optional<VictoryPrize> victoryPrizeFor(GameMode mode) {
    switch (mode) {
        case GameMode::KNOCKOUT: return VictoryPrize{"美国冠军", koGameConstants::coinsToWinSuddenDeathTournament};
        case GameMode::WORLDCUP:
        case GameMode::QUARTERFINAL: return VictoryPrize{"赢得球赛了", wcGameConstants::coinsToWinCup};
        case GameMode::TOURNAMENT: return VictoryPrize{"俱乐部王", GameConstants::coinsEarntournamentWin};
        default: return std::nullopt;
    }
}

// ---------------------------------------------------------------------------------------------
// Listener

void VictoryMenuListener::Start() {
    GameContext& ctx = GameContext::of(world());
    const std::optional<VictoryPrize> prize = victoryPrizeFor(ctx.modes.mode);
    if (!prize) {
        engine::logInfo("VictoryMenu: mode " + std::to_string(static_cast<int>(ctx.modes.mode)) +
                        " ends no competition; no prize is paid");
        // The menu stays open with the caption and the "0" it was built with.
        return;
    }
    if (engine::Label* l = text.get()) l->text = prize->title;
    // Shown before the claim below, so the amount appears even when nothing is paid.
    showPrize(prize->coins);
    // Paid once per competition won: a second opening shows the prize and pays nothing.
    if (!rewards::takeVictoryPrize(ctx, ctx.modes.mode)) {
        engine::logInfo("VictoryMenu: no prize is due; nothing is paid");
        return;
    }
    // Paid only after takeVictoryPrize has agreed. The counter started above is display only; the
    // balance changes here, in one step.
    ctx.constants.AddCoins(prize->coins);
}

// Starts the count on the prize label and adds a counter if the label has none. Without a label it
// does nothing, and the payment in Start goes ahead regardless.
void VictoryMenuListener::showPrize(int coins) {
    engine::Label* l = winningPrize.get();
    if (!l) return;
    CoinsCountUp* counter = l->gameObject().getComponent<CoinsCountUp>();
    if (!counter) counter = &l->gameObject().addComponent<CoinsCountUp>();
    counter->countTo(coins);
}

// Handler of the close button. After a knockout or tournament it removes just this menu and leaves
// the time scale as it is, so a paused screen underneath stays paused.
void VictoryMenuListener::Destroy() {
    engine::World& w = world();
    w.destroy(gameObject());
    // The world cup has no result screen left underneath: back to the menus.
    if (!endsTheWorldCup(GameContext::of(w).modes.mode)) return;
    // Set before the scene change, so the menus do not start with time stopped.
    w.setTimeScale(1.0f);
    ControllerScript::LoadMenuScene(w);
}

// ---------------------------------------------------------------------------------------------
// Layout

namespace {

using ui_kit::uiObject;

// A star that pulses on real time, so it sparkles while the game is paused.
void star(engine::World& w, GameObject& parent, const std::string& name, glm::vec2 at, float size, float delay) {
    GameObject& s = uiObject(w, name, &parent, at);
    ui_kit::addSprite(s, trophy_sprites::kStar, {size, size}, kGold);
    // Swings between normal size and 1.25 times that, 0.7 seconds each way, without end. The delay
    // given by the caller keeps the stars out of step.
    engine::Tween::scaleTo(s, glm::vec3(1.25f, 1.25f, 1.0f),
                           {.time = 0.7f,
                            .delay = delay,
                            .ease = "None",
                            .loopType = engine::LoopType::PingPong,
                            .ignoreTimeScale = true});
}

void trophy(engine::World& w, GameObject& window) {
    // Rays and cup share the centre (0, 150); move them together.
    GameObject& rays = uiObject(w, "Rays", &window, {0.0f, 150.0f});
    ui_kit::addSprite(rays, trophy_sprites::kRays, {480.0f, 480.0f}, ui_kit::kWhite);
    engine::Tween::scaleTo(
        rays, glm::vec3(1.08f, 1.08f, 1.0f),
        {.time = 1.4f, .ease = "None", .loopType = engine::LoopType::PingPong, .ignoreTimeScale = true});
    GameObject& cup = uiObject(w, "Trophy", &window, {0.0f, 150.0f});
    ui_kit::addSprite(cup, trophy_sprites::kTrophy, {260.0f, 260.0f}, ui_kit::kWhite);
    // Plays once, unlike the endless pulses of the rays and stars.
    engine::Tween::scaleFrom(cup, glm::vec3(0.0f), {.time = 0.9f, .ease = "easeOutBounce", .ignoreTimeScale = true});
    star(w, window, "Star1", {-230.0f, 230.0f}, 72.0f, 0.0f);
    star(w, window, "Star2", {230.0f, 230.0f}, 72.0f, 0.35f);
    star(w, window, "Star3", {-310.0f, 100.0f}, 44.0f, 0.2f);
    star(w, window, "Star4", {310.0f, 100.0f}, 44.0f, 0.55f);
}

// Builds the coin panel and hands its label to the listener. The label begins at "0", the value on
// show until showPrize starts the count.
void prizeRow(engine::World& w, GameObject& window, VictoryMenuListener& m) {
    GameObject& row = uiObject(w, "Prize", &window, {0.0f, -180.0f});
    ui_kit::panel(row, {440.0f, 100.0f}, {0.0f, 0.0f, 0.0f, 0.5f});
    GameObject& coin = uiObject(w, "CoinIcon", &row, {-140.0f, 0.0f});
    ui_kit::addSprite(coin, menu_sprites::kCoins, {70.0f, 70.0f}, ui_kit::kWhite);
    m.winningPrize = &ui_kit::childLabel(w, "WinningPrize", row, {30.0f, 0.0f}, "0", 60, kGold);
    m.winningPrize->gameObject().addComponent<CoinsCountUp>();
}

}  // namespace

// Assembles the menu and binds it to its listener. Prize title and amount are not known here;
// Start puts them in through m.text and m.winningPrize, so both must be set before it runs.
GameObject& buildVictoryMenu(engine::World& w) {
    GameObject& root = w.createObject("VictoryMenu");
    ui_kit::panel(root, {engine::UiSpace::kWidth, 1080.0f}, {0.0f, 0.0f, 0.0f, 0.75f}).depth = kMenuDepth;
    root.addComponent<engine::UiCollider>().size = {engine::UiSpace::kWidth, 1080.0f};
    auto& m = root.addComponent<VictoryMenuListener>();

    GameObject& window = uiObject(w, "Window", &root, glm::vec2(0.0f));
    ui_kit::panel(window, {1000.0f, 800.0f}, {0.08f, 0.1f, 0.24f, 1.0f});
    // Scales the whole window, so the trophy's own scale-in plays inside one that is still
    // growing.
    dialog_layout::scaleIn(window, 0.4f);
    trophy(w, window);
    // This caption is a default that Start replaces when the mode has a prize.
    m.text = &ui_kit::childLabel(w, "Text", window, {0.0f, -60.0f}, "冠军", 76, kGold);
    prizeRow(w, window, m);
    ui_kit::textButton(w, window, "CloseButton", {0.0f, -310.0f}, {360.0f, 110.0f}, "确定",
                       dialog_layout::kConfirmColour, "Destroy", ui_kit::call(m, &VictoryMenuListener::Destroy), 44);
    return root;
}

// Only ties the builder to its path; the prize is dealt with when an instance starts.
void registerVictoryMenu(engine::World& world) { world.registerResource(kVictoryMenuPath, buildVictoryMenu); }
