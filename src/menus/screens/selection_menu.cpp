/*
 * Offers the competitions and puts some of them behind a one-time entry fee. A paid button goes
 * through applyEntryFee, which starts an unlocked mode at once, reports too few coins, or opens
 * the shared confirm dialog. The answer comes back later through AlertDialogConfirmButtonClicked,
 * and the three pending flags carry the question across that gap. Coins are taken and the unlock
 * is stored there, before the chosen screen opens. The confirm event is shared with other screens,
 * so the subscription is dropped after an answer and when this screen is destroyed.
 */
#include "menus/screens/selection_menu.h"

#include "content/menu_sprites.h"
#include "content/ui_kit.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "menus/dialogs/achievement_dialog.h"
#include "menus/dialogs/alert_dialog.h"
#include "menus/dialogs/coins_alert_dialog.h"
#include "menus/screens/header_menu.h"
#include "menus/shared/menu_manager.h"
#include "menus/shared/menu_services.h"
#include "menus/shared/screen_switch.h"
#include "profile/achievements.h"
#include "profile/competition_constants.h"
#include "profile/game_context.h"

using engine::GameObject;

// Describes a paid mode through member pointers, so one applyEntryFee serves them all. The
// constants below fill it by position, so a new field must go in the same place in each of them.
struct SelectionMenuListener::EntryFee {
    int fee;
    const char* itemName;     // shown in the coins dialog
    const char* confirmHead;  // the confirm text is head + fee + tail
    const char* confirmTail;
    int prize;
    bool (GameConstants::*isUnlocked)() const;
    void (SelectionMenuListener::*start)();
    // Points at a flag of the listener and not at a value: applyEntryFee sets it and the confirm
    // handler reads it to know what was bought.
    bool SelectionMenuListener::*pending;  // the flag of the question asked
};

namespace {

using Fee = SelectionMenuListener::EntryFee;

// The same coinsToUnlockTournament is deducted in the confirm handler, so the price asked and the
// price paid must go on using one constant.
const Fee kTournamentFee{GameConstants::coinsToUnlockTournament,
                         "比赛模式",
                         "比赛报名费: \n",
                         " 金币",
                         GameConstants::coinsEarntournamentWin,
                         &GameConstants::isTournamentUnlock,
                         &SelectionMenuListener::startTournament,
                         &SelectionMenuListener::isTournmaentGoingToUnlock};
const Fee kWorldCupFee{GameConstants::coinsToUnlockWorldCup,
                       "球赛模式",
                       "世界杯报名费: \n",
                       " 金币",
                       wcGameConstants::coinsToWinCup,
                       &GameConstants::isWorldcupUnlocked,
                       &SelectionMenuListener::startWorldCup,
                       &SelectionMenuListener::isWorldcupGoingToUnlock};
// The world map sits behind the same one-time fee as the world cup (one unlock opens both); it
// ends in no prize, so its question shows none.
const Fee kWorldMapFee{GameConstants::coinsToUnlockWorldCup,
                       "世界地图",
                       "世界地图报名费: \n",
                       " 金币",
                       0,
                       &GameConstants::isWorldcupUnlocked,
                       &SelectionMenuListener::startWorldMap,
                       &SelectionMenuListener::isWorldMapGoingToUnlock};

}  // namespace

// Replaces the main menu's Start without calling it. Locks are removed for modes already paid for;
// an empty ref is skipped.
void SelectionMenuListener::Start() {
    GameContext& ctx = GameContext::of(world());
    if (ctx.constants.isTournamentUnlock()) {
        if (GameObject* lock = tournamentLock.get()) world().destroy(*lock);
    }
    // One unlock covers both modes, so both locks go together.
    if (ctx.constants.isWorldcupUnlocked()) {
        if (GameObject* lock = worldcupLock.get()) world().destroy(*lock);
        if (GameObject* lock = worldmapLock.get()) world().destroy(*lock);
    }
}

// The confirm event belongs to the shared dialog and not to this screen. Without this, a later
// confirm could call a listener that is gone.
void SelectionMenuListener::OnDestroy() {
    AlertDialogManager::fields(world()).AlertDialogConfirmButtonClicked.unsubscribe(*this);
}

void SelectionMenuListener::OpenQucikGame() {
    GameContext& ctx = GameContext::of(world());
    ctx.modes.mode = GameMode::QUICK_MATCH;
    ctx.menu.state = MenuState::STADIUM_SELECTION_MENU;
    ctx.menu.previousState = MenuState::SELECTION_MENU;
    switchTo("Menus/StadiumSelectMenu");
}

void SelectionMenuListener::OpenKnockout() { startKnockout(); }

void SelectionMenuListener::startKnockout() {
    GameContext& ctx = GameContext::of(world());
    ctx.modes.mode = GameMode::KNOCKOUT;
    ctx.menu.state = MenuState::KNOCKOUT_MENU;
    // Taken before the switch, which replaces the screen this listener sits on, while the pop-up
    // still needs the world afterwards.
    engine::World& w = world();
    // An empty ref means no screen was opened. The && below then skips earnOnce, so the one-time
    // achievement is not used up without its pop-up.
    engine::Ref<GameObject> series = screens::switchTo(gameObject(), "Menus/SuddenDeathTournament");
    // The knockout costs nothing to enter: its achievement is for reaching it the first time.
    if (series && AchievementManager(ctx.store).earnOnce(AchievementManager::AchievementNames::UNLOCKKNOCKOUT))
        AchievementDialogManager::open(w, series.get());
}

void SelectionMenuListener::Opentournament() {
    menu_services::callHost(world(), "ShowAD");
    applyEntryFee(kTournamentFee);
}

void SelectionMenuListener::OpenWorldCup() { applyEntryFee(kWorldCupFee); }

void SelectionMenuListener::OpenWorldMap() { applyEntryFee(kWorldMapFee); }

// Charges nothing itself: coins change in the confirm handler, and closing the question without
// confirming costs the player nothing.
void SelectionMenuListener::applyEntryFee(const EntryFee& fee) {
    engine::World& w = world();
    GameConstants& constants = GameContext::of(w).constants;
    // Calls the check through its member pointer. A mode paid for earlier starts at once, with no
    // dialog.
    if ((constants.*fee.isUnlocked)()) {
        (this->*fee.start)();
        return;
    }
    // The comparison is strict, so a player holding exactly the fee is asked the question, and one
    // coin less opens the coins dialog.
    if (constants.getCoins() < fee.fee) {
        CoinsAlertMenuListener::open(w, fee.itemName, fee.fee);
        return;
    }
    // A question closed without an answer leaves its flag set. The confirm handler tests the
    // tournament first, so a leftover flag there would charge for the wrong mode; clearing all
    // three leaves just the new one.
    isTournmaentGoingToUnlock = isWorldcupGoingToUnlock = isWorldMapGoingToUnlock = false;
    this->*fee.pending = true;
    OnClickEvent& confirm = AlertDialogManager::fields(w).AlertDialogConfirmButtonClicked;
    confirm.unsubscribe(*this);  // one answer per question
    confirm.subscribe(*this, ui_kit::call(*this, &SelectionMenuListener::AlertDialogConfirmButtonClicked));
    // The text is head, fee and tail joined, and the prize goes along as its own argument.
    AlertDialogManager::open(w, fee.confirmHead + std::to_string(fee.fee) + fee.confirmTail, true, fee.prize);
}

// Runs when the dialog's confirm button is clicked, possibly long after applyEntryFee returned, so
// it goes by the pending flags alone. It relies on the balance check made before the question was
// opened.
void SelectionMenuListener::AlertDialogConfirmButtonClicked() {
    engine::World& w = world();
    GameContext& ctx = GameContext::of(w);
    // Dropped before anything is charged, so the confirm button of a later dialog opened elsewhere
    // does not pay a second time.
    ctx.alertDialog.AlertDialogConfirmButtonClicked.unsubscribe(*this);
    GameConstants& constants = ctx.constants;
    if (isTournmaentGoingToUnlock) {
        engine::logInfo("isTournmaentGoingToUnlock");
        constants.updateCoins(constants.getCoins() - GameConstants::coinsToUnlockTournament);
        // Kept in a local because the achievement is earned now but can be announced only after
        // the ladder is open.
        const bool earned =
            AchievementManager(ctx.store).earnOnce(AchievementManager::AchievementNames::UNLOCKTOURNAMENT);
        menu_services::sendAnalyticsEvent("Unlock:tournament");
        constants.unLockTournament();
        // openTournament is used and not startTournament, as the pop-up below needs the ladder's
        // object.
        engine::Ref<GameObject> ladder = openTournament();
        // Announced over the ladder, the screen the player pays to reach; without a ladder in
        // the game the selection menu stays, and the pop-up's button leaves that instead.
        if (earned) AchievementDialogManager::open(w, ladder ? ladder.get() : &gameObject());
    } else if (isWorldcupGoingToUnlock || isWorldMapGoingToUnlock) {
        engine::logInfo(isWorldcupGoingToUnlock ? "isWorldcupGoingToUnlock" : "isWorldMapGoingToUnlock");
        // Either flag pays the same price and sets the same unlock; the flag then decides just
        // which screen opens.
        constants.updateCoins(constants.getCoins() - GameConstants::coinsToUnlockWorldCup);
        constants.unlockWorldCup();
        if (isWorldcupGoingToUnlock)
            startWorldCup();
        else
            startWorldMap();
    }
    refreshHeader();
}

// Looks the header up by tag, as this screen holds no ref to it, and does nothing when it is
// absent.
void SelectionMenuListener::refreshHeader() {
    GameObject* header = world().findWithTag("HeaderMenu");
    if (auto* bar = header ? header->getComponent<HeaderBarListener>() : nullptr) bar->updateTeam();
}

// Gives EntryFee::start the plain void method it needs; the ladder's ref is dropped.
void SelectionMenuListener::startTournament() { openTournament(); }

engine::Ref<GameObject> SelectionMenuListener::openTournament() {
    GameContext& ctx = GameContext::of(world());
    ctx.modes.mode = GameMode::TOURNAMENT;
    ctx.menu.state = MenuState::TOURNAMENT_MENU;
    return screens::switchTo(gameObject(), "Menus/TournamentLevelsMenu");
}

// Reached both from a fresh purchase and from a cup already unlocked, so it has to resume whatever
// progress is stored.
void SelectionMenuListener::startWorldCup() {
    // The fee is for the world cup itself: its group stage, or its knockout table once reached.
    GameContext& ctx = GameContext::of(world());
    // Must come first: the two counters read below are among the values it loads.
    ctx.wc.wcLoadtournamentStaticVariablesValue();
    // With every group match played and wcknockoutMatch at 1 the mode is QUARTERFINAL. With the
    // group finished but wcknockoutMatch still 0, it stays WORLDCUP.
    ctx.modes.mode = ctx.wc.wcMatchNumber == wcGameConstants::wcTotalMatches && ctx.wc.wcknockoutMatch >= 1
                         ? GameMode::QUARTERFINAL
                         : GameMode::WORLDCUP;
    ctx.menu.state = MenuState::WORLDCUP_MENU;
    // The path depends on the mode just chosen, so it is asked for last. The local keeps the
    // string alive while switchTo uses its c_str.
    const std::optional<std::string> screen =
        menuScreenFor(ctx.menu.state, ctx.modes.mode, ctx.wc.wcMatchNumber, ctx.wc.wcknockoutMatch);
    switchTo(screen->c_str());
}

// Uses the WORLDMAP mode, unlike the main menu's map button, which plays in STORY mode.
void SelectionMenuListener::startWorldMap() {
    GameContext::of(world()).modes.mode = GameMode::WORLDMAP;
    switchTo("Menus/WorldMapMenu");
}

void SelectionMenuListener::OpenTraningMatch() {
    GameContext::of(world()).modes.mode = GameMode::TRAINING;
    ControllerScript::LoadGamePlayScene(world());
}

// Goes to the handler inherited from MainMenuListener, which records the rating and opens the
// page.
void SelectionMenuListener::OpenRateUsDialog() {
    engine::logInfo(" open rate us dialog. ");
    RateUsButtonClicked();
}

void SelectionMenuListener::BackButtonClicked() {
    menu_services::callHost(world(), "ShowAD");
    GameContext& ctx = GameContext::of(world());
    ctx.menu.state = MenuState::MAIN_MENU;
    ctx.menu.previousState = MenuState::SELECTION_MENU;
    switchTo(kMainMenuPath);
}

// ---------------------------------------------------------------------------------------------
// Layout

namespace {

using S = SelectionMenuListener;

// The lock is a pointer to one of the listener's ref fields, so the table can say where the icon
// is stored; null means the button gets none.
struct ModeButton {
    const char* name;
    const char* caption;
    const char* handler;
    void (S::*fn)();
    engine::Ref<GameObject> S::*lock;  // the lock icon's field, or null
};

const ModeButton kModes[] = {
    {"QuickMatchButton", "快速比赛", "OpenQucikGame", &S::OpenQucikGame, nullptr},
    {"KnockoutButton", "淘汰赛", "OpenKnockout", &S::OpenKnockout, &S::knockoutLock},
    {"TournamentButton", "锦标赛", "Opentournament", &S::Opentournament, &S::tournamentLock},
    {"WorldCupButton", "世界杯", "OpenWorldCup", &S::OpenWorldCup, &S::worldcupLock},
    {"WorldMapButton", "世界地图", "OpenWorldMap", &S::OpenWorldMap, &S::worldmapLock},
    {"TrainingButton", "训练", "OpenTraningMatch", &S::OpenTraningMatch, nullptr},
};

}  // namespace

// Start runs on the finished screen and removes the locks of modes already paid for, so the layout
// adds them without looking at the profile.
GameObject& buildSelectionMenu(engine::World& w) {
    GameObject& root = w.createObject("SelectionMenu");
    auto& listener = root.addComponent<S>();
    ui_kit::childLabel(w, "Title", root, {0.0f, 340.0f}, "选择比赛", 80, {1.0f, 0.8f, 0.25f, 1.0f});

    GameObject& items = ui_kit::uiObject(w, "menuItemsWidget", &root, {0.0f, 0.0f});
    listener.menuItemsWidget = &items;
    int i = 0;
    for (const ModeButton& m : kModes) {
        // Six buttons 270 wide every 300 give centres from -750 to 750, with gaps of 30. A seventh
        // would be centred at 1050 and leave the row off centre.
        const glm::vec2 at{-750.0f + static_cast<float>(i++) * 300.0f, 20.0f};
        GameObject& b = ui_kit::textButton(w, items, m.name, at, {270.0f, 300.0f}, m.caption,
                                           {0.13f, 0.36f, 0.75f, 1.0f}, m.handler, ui_kit::call(listener, m.fn), 46)
                            .gameObject();
        if (!m.lock) continue;
        GameObject& lock = ui_kit::uiObject(w, std::string(m.name) + "Lock", &b, {100.0f, 100.0f});
        ui_kit::addSprite(lock, menu_sprites::kLock, {72.0f, 72.0f}, ui_kit::kWhite);
        // Writes the ref named by the table row, which is how Start can find the icon again.
        listener.*(m.lock) = &lock;
    }
    // The knockout has no fee: its lock icon is only a look.
    if (GameObject* lock = listener.knockoutLock.get()) lock->SetActive(false);
    MenuManager::setVisibleAnimated(items);

    // Back and rate sit on the root and not in menuItemsWidget, so they are outside the group
    // handed to setVisibleAnimated.
    ui_kit::textButton(w, root, "BackButton", {-780.0f, -420.0f}, {240.0f, 96.0f}, "返回", {0.85f, 0.2f, 0.22f, 1.0f},
                       "BackButtonClicked", ui_kit::call(listener, &S::BackButtonClicked));
    ui_kit::textButton(w, root, "RateUsButton", {780.0f, -420.0f}, {240.0f, 96.0f}, "评分", {0.2f, 0.24f, 0.34f, 0.9f},
                       "OpenRateUsDialog", ui_kit::call(listener, &S::OpenRateUsDialog));
    return root;
}

void registerSelectionMenu(engine::World& world) { world.registerResource(kSelectionMenuPath, buildSelectionMenu); }
