/*
 * Runs the player card: it shows the skills of the chosen substitute and lets that player be
 * unlocked, trained or swapped into the starting five. The choice is read from
 * SubstitutePlayersList and the data from the squad view held by PlayerLineUpManager. Swapping and
 * training change the squad first, then a routine refreshes the manager and after it the
 * substitutes list. Unlocking and training cost coins, and open the coins alert instead when the
 * balance is too low.
 */
#include "squad/player_skills_manager.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/tween/tween.h"
#include "menus/screens/header_menu.h"
#include "profile/game_context.h"
#include "profile/keys.h"
#include "squad/cash_explode.h"
#include "squad/coins_alert_request.h"
#include "squad/player_line_up_manager.h"
#include "squad/squad_rules.h"
#include "squad/squad_store.h"
#include "squad/substitute_players_list.h"

namespace {

// Named as the item in the coins alert for unlocking and training alike.
constexpr const char* kItemName = "球员技能";

void setShown(const engine::Ref<engine::GameObject>& g, bool on) {
    if (engine::GameObject* o = g.get()) o->SetActive(on);
}

void setSkill(const engine::Ref<engine::Slider>& slider, float skill) {
    if (engine::Slider* s = slider.get()) s->setValue(skill / 100.0f);
}

}  // namespace

// Gives -1 when the list is gone, which the range checks in chosenPlayer, SwapPlayers and
// unlockPlayerNow turn down.
int PlayerSkillsManager::chosenIndex() const {
    const SubstitutePlayersList* list = substitutes.get();
    return list ? list->subPlayerClicked : -1;
}

// The result points into the manager's listPlayers, which OnGameRefresh replaces, so it must not
// be kept across a refresh.
const TeamManagement* PlayerSkillsManager::chosenPlayer() const {
    const PlayerLineUpManager* manager = lineUp.get();
    const int k = chosenIndex();
    if (!manager || k < 0 || k >= static_cast<int>(manager->tournament1.listPlayers.size())) {
        engine::logWarning("PlayerSkillsManager: no player chosen");
        return nullptr;
    }
    return &manager->tournament1.listPlayers[static_cast<size_t>(k)];
}

void PlayerSkillsManager::SetupValues() {
    GameContext& ctx = GameContext::of(world());
    const int k = chosenIndex();
    const TeamManagement* p = chosenPlayer();
    if (!p) return;
    // From here on k is a valid squad index, because chosenPlayer has checked the same value.
    const bool unlocked = ctx.constants.isItemUnlocked(keys::Players(k));
    setShown(lockButton, !unlocked);
    setShown(buyButton, unlocked);
    if (!unlocked && k < static_cast<int>(ctx.constants.PlayerPrice.size())) {
        if (engine::Label* l = price.get()) l->text = std::to_string(ctx.constants.PlayerPrice[static_cast<size_t>(k)]);
    }
    ctx.constants.loadMySelectedTeam();
    if (SquadEntryWidget* card = subPlayers.get()) {
        card->show(*p, ctx.constants.mySelectedTeam);
        // Remembered for substitutePlayer, which animates this object.
        if (engine::Sprite* s = card->logo.get()) logo = &s->gameObject();
    }
    setShown(upgradeButton, !squad::fullyTrained(*p));
    setSkill(agression, p->Aggression);
    setSkill(dribling, p->Dribling);
    setSkill(physical, p->Physical);
    setSkill(ballControl, p->BallControl);
    // Dividing the sum of four skills by 400 gives their mean as a fraction of 100. Skills of 50,
    // 60, 55 and 65 make 230 / 400 = 0.575, which shows the pointer, while 240 / 400 = 0.6 hides
    // it.
    const float mean = (p->Aggression + p->Dribling + p->Physical + p->BallControl) / 400.0f;
    setShown(pointer, mean < 0.6f);
}

// Works on its own copy, so the caller's list changes only when the result is assigned to it. An
// index outside the squad, such as the -1 from chosenIndex, returns the copy unchanged.
std::vector<TeamManagement> PlayerSkillsManager::SwapPlayers(std::vector<TeamManagement> names, int i, int j) {
    const int n = static_cast<int>(names.size());
    if (i < 0 || j < 0 || i >= n || j >= n) {
        engine::logWarning("SwapPlayers: index outside the squad (" + std::to_string(i) + ", " + std::to_string(j) +
                           ")");
        return names;
    }
    // someList holds the displaced record during the swap. It must be empty here, or front() would
    // give an older record, hence the clear() at the end.
    someList.push_back(names[static_cast<size_t>(i)]);
    names[static_cast<size_t>(i)] = names[static_cast<size_t>(j)];
    names[static_cast<size_t>(j)] = someList.front();
    someList.clear();
    return names;
}

void PlayerSkillsManager::substitutePlayer() {
    GameContext& ctx = GameContext::of(world());
    const PlayerLineUpManager* manager = lineUp.get();
    if (!manager) return;
    // With starter 2 and substitute 7 the records at those two places trade positions and the rest
    // stay put.
    ctx.constants.teamPlayerList =
        SwapPlayers(ctx.constants.teamPlayerList, manager->playerToSubstitute, chosenIndex());
    // Saved before the routine starts, because its refresh loads the player list again.
    squad::saveSquad(ctx);
    if (engine::GameObject* l = logo.get()) {
        engine::TweenArgs args;
        // Shorter than the 0.7 second wait at the start of callMainLineUp, which leaves time for
        // the animation before the card is hidden.
        args.time = 0.5f;
        args.ease = "easeinoutbounce";
        args.ignoreTimeScale = true;
        engine::Tween::scaleFrom(*l, glm::vec3(0.0f), args);
    }
    startRoutine(callMainLineUp());
}

engine::Routine PlayerSkillsManager::callMainLineUp() {
    co_await engine::waitSeconds(0.7f);
    if (PlayerLineUpManager* manager = lineUp.get()) manager->OnGameRefresh();
    co_await engine::waitSeconds(0.1f);
    if (SubstitutePlayersList* list = substitutes.get()) list->OnGameRefresh();
    // Looked up again after the wait and not held across it, since the manager may have gone in
    // the meantime.
    if (PlayerLineUpManager* manager = lineUp.get()) {
        setPanelShown(manager->PlayerSkillManager, false);
        setPanelShown(manager->lineUpManager, true);
    }
    co_await engine::waitSeconds(0.1f);
    showAlertBox();
}

void PlayerSkillsManager::showAlertBox() {
    if (PlayerLineUpManager* manager = lineUp.get()) manager->showAdvice("替换成功");
}

void PlayerSkillsManager::unlockPlayerNow() {
    GameContext& ctx = GameContext::of(world());
    const int k = chosenIndex();
    if (k < 0 || k >= static_cast<int>(ctx.constants.PlayerPrice.size())) {
        engine::logWarning("unlockPlayerNow: no player chosen");
        return;
    }
    const int cost = ctx.constants.PlayerPrice[static_cast<size_t>(k)];
    const int balance = ctx.constants.getCoins();
    // An exact balance is enough: 50 coins against a price of 50 buys the player and leaves 0.
    if (balance < cost) {
        openCoinsAlert(world(), kItemName, cost);
        return;
    }
    ctx.constants.unlockItem(keys::Players(k));
    ctx.constants.updateCoins(balance - cost);
    cashExplode(lockButton);
    setShown(lockButton, false);
    setShown(buyButton, true);
}

void PlayerSkillsManager::upgradePack() {
    GameContext& ctx = GameContext::of(world());
    const int balance = ctx.constants.getCoins();
    // The balance is checked first, so too few coins open the dialog even when training would
    // change nothing. Both early returns come before any coins are taken.
    if (balance < squad::kSkillPackPrice) {
        openCoinsAlert(world(), kItemName, squad::kSkillPackPrice);
        return;
    }
    const TeamManagement* p = chosenPlayer();
    if (!p || squad::packWouldChangeNothing(*p)) return;
    // A record of its own, so it does not depend on p while the squad is being changed.
    const TeamManagement trained = squad::upgradedRecord(*p);
    ctx.constants.updateCoins(balance - squad::kSkillPackPrice);
    if (engine::GameObject* header = world().findWithTag("HeaderMenu")) {
        if (auto* bar = header->getComponent<HeaderBarListener>()) bar->updateTeam();
    }
    squad::replacePlayer(ctx, chosenIndex(), trained);
    startRoutine(upgradedPlayerValues());
    SetupValues();
    cashExplode(upgradeButton);
}

// listPlayers is assigned in OnGameRefresh, so the manager has to refresh before the closing
// SetupValues can show the trained figures. The three waits add up to about 0.3 seconds.
engine::Routine PlayerSkillsManager::upgradedPlayerValues() {
    co_await engine::waitSeconds(0.1f);
    if (PlayerLineUpManager* manager = lineUp.get()) manager->OnGameRefresh();
    co_await engine::waitSeconds(0.1f);
    if (SubstitutePlayersList* list = substitutes.get()) list->OnGameRefresh();
    co_await engine::waitSeconds(0.1f);
    SetupValues();
}

// The coins burst out of the button that spent them, where the player is looking. The screen is
// UI, so the burst is placed in UI units (over the menus and over a finished match alike).
void PlayerSkillsManager::cashExplode(const engine::Ref<engine::GameObject>& spentBy) {
    engine::Ref<engine::GameObject> effect = world().instantiate(kCashExplodePath);
    engine::GameObject* e = effect.get();
    // Without an effect object the purchase still stands and just the burst is left out.
    if (!e) return;
    const engine::GameObject* button = spentBy.get();
    // Falls back to the position of the screen's root when the button is gone.
    const glm::vec3 at = button ? button->transform().position() : transform().position();
    e->transform().setPosition({at.x, at.y, 0.0f});
}
