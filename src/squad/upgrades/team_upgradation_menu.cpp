/*
 * Lays out the team upgrade screen and runs its buttons. The build function creates the widgets
 * and stores references to them in the component, and Start fills them through SetupAllValues.
 * Each "+" goes through purchase, which lets team_upgrades decide and charge, then reloads every
 * value after a success. When the tutor guide exists, a successful purchase also schedules its
 * next state. OK ends a finished guide and switches to the versus menu.
 */
#include "squad/upgrades/team_upgradation_menu.h"

#include <cmath>
#include <string>

#include "content/menu_sprites.h"
#include "content/setup_sprites.h"
#include "content/ui_kit.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "match/rules/team_management_script.h"
#include "menus/screens/header_menu.h"
#include "menus/shared/screen_switch.h"
#include "menus/shared/tutor_guide_hooks.h"
#include "menus/shared/tutor_guide_menu_manager.h"
#include "profile/game_context.h"
#include "profile/keys.h"
#include "squad/coins_alert_request.h"
#include "squad/upgrades/team_upgrades.h"

using engine::GameObject;
namespace tu = team_upgrades;

namespace {

// Rounds to the nearest whole number, so 66.82 shows as 67. The quickness price drops the fraction
// instead and would be 66 for the same value.
std::string whole(float v) { return std::to_string(static_cast<long long>(std::lround(v))); }

// Like the two helpers below, does nothing when the reference is empty, so callers need no checks
// of their own.
void setText(const engine::Ref<engine::Label>& l, const std::string& text) {
    if (engine::Label* label = l.get()) label->text = text;
}

void setBar(const engine::Ref<engine::Slider>& s, float v) {
    if (engine::Slider* slider = s.get()) slider->setValue(v);
}

void show(const engine::Ref<GameObject>& g, bool on) {
    if (GameObject* o = g.get()) o->SetActive(on);
}

}  // namespace

void TeamUpgradationMenu::Start() {
    engine::World& w = world();
    SetupAllValues();
    setTutorGuideState(w, TutorGuideState::ACCURACY);
    const std::string& team = GameContext::of(w).constants.mySelectedTeam;
    setText(teamName, team);
    if (engine::Sprite* flag = teamFlag.get()) flag->spriteName = team;
}

// Rereads the ratings and offers and rewrites the whole screen from them. It keeps no copy of its
// own, so it can be called again after any change to a rating.
void TeamUpgradationMenu::SetupAllValues() {
    engine::World& w = world();
    TeamManagementScript& t = TeamManagementScript::of(w);
    const float a = t.getMyTeamAccuracy();
    const float q = t.getMyTeamQuickness();
    const int d = t.getMyTeamDunks();
    // Quickness is stored on a smaller scale than the percentage shown: a stored 5.2 becomes
    // 66.82.
    const float qPercent = q * tu::kQuicknessToPercent;

    setText(accuracyLabel, whole(a) + "%");
    setText(quicknessLabel, whole(qPercent) + "%");
    setText(dunkLabel, std::to_string(d));
    // The bars take a share from 0 to 1, so the percentages are divided by 100.
    setBar(accuracy, a / 100.0f);
    setBar(quickness, qPercent / 100.0f);

    const tu::Offer accuracyOffer = tu::offer(w, tu::Rating::Accuracy);
    const tu::Offer quicknessOffer = tu::offer(w, tu::Rating::Quickness);
    const tu::Offer dunkOffer = tu::offer(w, tu::Rating::Dunks);
    // An accuracy step is 5 points, or 0.05 of the bar: at 70 the bar stands at 0.70 and the
    // preview at 0.75. When nothing more can be bought the preview falls to 0.
    setBar(accuracyNextLevel, accuracyOffer.buyable ? a / 100.0f + 0.05f : 0.0f);
    show(buyAccuracyWidget, accuracyOffer.buyable);
    setBar(quicknessNextLevel, quicknessOffer.buyable ? qPercent / 100.0f + 0.05f : 0.0f);
    show(buyQuicknessWidget, quicknessOffer.buyable);
    // Dunks have no bar and so no preview, only the number and the buy widget.
    show(buyDunkWidget, dunkOffer.buyable);

    // The prices shown are the prices charged.
    setText(accuracyUpgradeCost, std::to_string(accuracyOffer.price));
    setText(quicknessUpgradeCost, std::to_string(quicknessOffer.price));
    setText(dunkUpgradeCost, std::to_string(dunkOffer.price));

    // The header bar is not part of this component, so it is looked up by tag, and a world without
    // one is accepted.
    if (GameObject* header = w.findWithTag("HeaderMenu")) {
        if (auto* bar = header->getComponent<HeaderBarListener>()) bar->updateTeam();
    }
}

namespace {

// One purchase: bought (then the screen and the guide move on), refused for coins (the dialog),
// or at the cap (nothing: the "+" is hidden there, and the coins are not what is missing).
tu::Result purchase(TeamUpgradationMenu& menu, tu::Rating r) {
    engine::World& w = menu.world();
    // The price is read for the dialog. It is still right there, because a refused purchase leaves
    // the rating unchanged.
    const tu::Offer o = tu::offer(w, r);
    const tu::Result result = tu::buy(w, r);
    switch (result) {
        // One purchase changes the rating, its price and perhaps whether its "+" stays visible, so
        // everything is reloaded.
        case tu::Result::Bought: menu.SetupAllValues(); break;
        case tu::Result::NotEnoughCoins: openCoinsAlert(w, tu::itemName(r), o.price); break;
        case tu::Result::AtCap:
            engine::logInfo(std::string("TeamUpgradationMenu: ") + tu::itemName(r) + " is at its cap");
            break;
    }
    return result;
}

}  // namespace

void TeamUpgradationMenu::upgradeAccuracy() {
    // The purchase is tried first, whether or not a guide exists. A refusal leaves the guide at
    // its present step, so the player can try again.
    if (purchase(*this, tu::Rating::Accuracy) == tu::Result::Bought && tutorGuideExists(world()))
        invoke("changeState1", 1.0f, [this] { changeState1(); });
}

void TeamUpgradationMenu::upgradeQuickness() {
    if (purchase(*this, tu::Rating::Quickness) == tu::Result::Bought && tutorGuideExists(world()))
        invoke("changeState2", 1.0f, [this] { changeState2(); });
}

// Buying dunks moves the guide to the same final state as buying quickness, so either purchase
// completes it.
void TeamUpgradationMenu::upgradeDunks() {
    if (purchase(*this, tu::Rating::Dunks) == tu::Result::Bought && tutorGuideExists(world()))
        invoke("changeState2", 1.0f, [this] { changeState2(); });
}

void TeamUpgradationMenu::changeState1() { setTutorGuideState(world(), TutorGuideState::QUICKNESS); }
void TeamUpgradationMenu::changeState2() { setTutorGuideState(world(), TutorGuideState::FINISHED); }

void TeamUpgradationMenu::OkButtonClicked() {
    engine::World& w = world();
    GameContext& ctx = GameContext::of(w);
    ctx.menu.state = MenuState::VERSUS_MENU;
    // The guide is closed only in its FINISHED state. Leaving earlier, or within the second before
    // the delayed change, skips this block and does not unlock the tutorial here.
    if (TutorGuideMenuManager* guide = TutorGuideMenuManager::find(w);
        guide && guide->state == TutorGuideState::FINISHED) {
        ctx.constants.unlockTutorial(keys::TutorialGuide);
        // The colliders are enabled through the guide, so this must come before its object is
        // destroyed.
        guide->enableAllBoxColliders();
        w.destroy(guide->gameObject());
    }
    screens::switchTo(gameObject(), "Menus/VersusMenu");
}

// ---------------------------------------------------------------------------------------------
// Layout

namespace {

using M = TeamUpgradationMenu;
// The size of a full bar. The rows also place their captions, values and buy widgets relative to
// its width.
const glm::vec2 kBar{700.0f, 44.0f};
const glm::vec4 kGold{1.0f, 0.85f, 0.2f, 1.0f};

// Carries the widgets of one row from ratingRow to the menu's references. It owns none of them,
// and both bar pointers stay null in a row built without bars.
struct Row {
    engine::Slider* bar = nullptr;
    engine::Slider* next = nullptr;
    engine::Label* value = nullptr;
    engine::Label* cost = nullptr;
    GameObject* buy = nullptr;
    // The arguments follow the order of the fields. Swapping two of the same type would still
    // compile but would send values to the wrong widget.
    void into(engine::Ref<engine::Slider>& barRef, engine::Ref<engine::Slider>& nextRef,
              engine::Ref<engine::Label>& valueRef, engine::Ref<engine::Label>& costRef,
              engine::Ref<GameObject>& buyRef) const {
        barRef = bar;
        nextRef = next;
        valueRef = value;
        costRef = cost;
        buyRef = buy;
    }
};

engine::Slider& bar(engine::World& w, GameObject& parent, const std::string& name, glm::vec4 colour) {
    GameObject& track = ui_kit::uiObject(w, name, &parent, glm::vec2(0.0f));
    GameObject& fill = ui_kit::uiObject(w, name + "Fill", &track, glm::vec2(0.0f));
    auto& slider = track.addComponent<engine::Slider>();
    // The fill is 10 units smaller than the panel in both directions, 690 by 34, which leaves a
    // margin of 5 on each side when centred.
    slider.foreground = &ui_kit::addSprite(fill, kSetupBarSprite, kBar - glm::vec2(10.0f), colour);
    return slider;
}

// Caption, bar (with the next step's preview behind it) or a number, the price and the "+".
Row ratingRow(engine::World& w, GameObject& root, const std::string& name, float y, const std::string& caption,
              bool withBar, const char* addName, M& menu, void (M::*buy)()) {
    Row r;
    GameObject& row = ui_kit::uiObject(w, name, &root, {-120.0f, y});
    // Left alignment at minus half the bar width lines the caption up with the left edge of the
    // bar, at -350 within the row.
    engine::Label& c = ui_kit::childLabel(w, name + "Caption", row, {-kBar.x / 2, 50.0f}, caption, 34);
    c.alignment = engine::Label::Alignment::Left;
    if (withBar) {
        GameObject& back = ui_kit::uiObject(w, name + "Track", &row, glm::vec2(0.0f));
        ui_kit::panel(back, kBar, {1.0f, 1.0f, 1.0f, 0.14f});
        // Preview and bar share size and position, so the preview stands out only where it reaches
        // beyond the current value.
        r.next = &bar(w, back, name + "NextLevel", {1.0f, 1.0f, 1.0f, 0.35f});
        r.bar = &bar(w, back, name + "Bar", {0.2f, 0.75f, 0.35f, 1.0f});
        r.value = &ui_kit::childLabel(w, name + "Label", row, {kBar.x / 2 + 70.0f, 0.0f}, "", 36);
    } else {
        r.value = &ui_kit::childLabel(w, name + "Label", row, {-kBar.x / 2 + 40.0f, 0.0f}, "", 52, kGold);
    }

    // The coin icon, the price and the "+" all hang under this widget, so SetupAllValues hides
    // them together with one call.
    GameObject& widget = ui_kit::uiObject(w, name + "BuyWidget", &row, {kBar.x / 2 + 300.0f, 0.0f});
    ui_kit::addSprite(ui_kit::uiObject(w, name + "CoinIcon", &widget, {-120.0f, 0.0f}), menu_sprites::kCoins,
                      glm::vec2(48.0f), ui_kit::kWhite);
    r.cost = &ui_kit::childLabel(w, name + "UpgradeCost", widget, {-40.0f, 0.0f}, "", 38, kGold);
    // The same string names the button object and its handler, while the member function passed in
    // does the work.
    ui_kit::textButton(w, widget, addName, {90.0f, 0.0f}, {110.0f, 90.0f}, "+", {0.15f, 0.62f, 0.3f, 1.0f}, addName,
                       ui_kit::call(menu, buy), 64);
    r.buy = &widget;
    return r;
}

}  // namespace

GameObject& buildTeamUpgradationMenu(engine::World& w) {
    GameObject& root = w.createObject("TeamUpgradationMenu");
    // The component comes before the widgets, because the buttons bind to it and the rows fill its
    // references.
    auto& menu = root.addComponent<M>();
    ui_kit::childLabel(w, "Title", root, {0.0f, 360.0f}, "球队升级", 80, {1.0f, 0.8f, 0.25f, 1.0f});

    GameObject& team = ui_kit::uiObject(w, "Team", &root, {0.0f, 240.0f});
    menu.teamFlag = &ui_kit::addSprite(ui_kit::uiObject(w, "TeamFlag", &team, {-120.0f, 0.0f}),
                                       menu_sprites::kMyTeamFlag, {120.0f, 80.0f}, ui_kit::kWhite);
    // The name starts blank and is filled in by Start, as are the ratings and prices by
    // SetupAllValues.
    menu.teamName = &ui_kit::childLabel(w, "TeamName", team, {60.0f, 0.0f}, "", 52);

    ratingRow(w, root, "Accuracy", 80.0f, "命中率", true, "AddAccuracy", menu, &M::upgradeAccuracy)
        .into(menu.accuracy, menu.accuracyNextLevel, menu.accuracyLabel, menu.accuracyUpgradeCost,
              menu.buyAccuracyWidget);
    ratingRow(w, root, "Quickness", -80.0f, "速度", true, "AddQuickness", menu, &M::upgradeQuickness)
        .into(menu.quickness, menu.quicknessNextLevel, menu.quicknessLabel, menu.quicknessUpgradeCost,
              menu.buyQuicknessWidget);
    // Throwaway targets for the two bars the dunks row does not have.
    engine::Ref<engine::Slider> noBar, noPreview;
    ratingRow(w, root, "Dunks", -240.0f, "扣篮", false, "AddDunks", menu, &M::upgradeDunks)
        .into(noBar, noPreview, menu.dunkLabel, menu.dunkUpgradeCost, menu.buyDunkWidget);

    ui_kit::textButton(w, root, "Ok", {0.0f, -400.0f}, {320.0f, 110.0f}, "OK", {0.15f, 0.45f, 0.85f, 1.0f},
                       "OkButtonClicked", ui_kit::call(menu, &M::OkButtonClicked), 52);
    return root;
}

void registerTeamUpgradationMenu(engine::World& world) {
    // Stores the build function under the menu's path; nothing is built at this point.
    world.registerResource(kTeamUpgradationMenuPath, buildTeamUpgradationMenu);
}
