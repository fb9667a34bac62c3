/*
 * Builds and fills the window that competition result screens have in common. A screen first makes
 * its root, then build creates the widgets and stores references to them in the caller's Fields,
 * and buttonRow or matchButtons adds the buttons to the window that build returns. After that
 * showMatch, countCoinsTo and bounceCaption work through those references and pointers, and skip
 * the ones that are null. Nothing is kept in this code between calls; the state lives in the
 * Fields and the created objects.
 */
#include "competitions/results/result_screen_layout.h"

#include "content/ui_kit.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_collider.h"
#include "engine/ui/ui_space.h"
#include "menus/shared/coins_count_up.h"

using engine::GameObject;

namespace result_screen {

engine::GameObject& newScreenRoot(engine::World& w, const char* name) { return w.createObject(name); }

namespace {

// Has to stay between the summary's depth of 100 and the victory menu's 120, since the three can
// lie over one another.
constexpr int kMenuDepth = 110;  // above the HUD and the summary
const glm::vec4 kGold{1.0f, 0.85f, 0.2f, 1.0f};

// Fills flag and name as output references. The label stays empty and the flag keeps the plain
// panel sprite until showMatch writes a team into them.
void teamSide(engine::World& w, GameObject& parent, const std::string& side, float x, engine::Ref<engine::Sprite>& flag,
              engine::Ref<engine::Label>& name) {
    GameObject& f = ui_kit::uiObject(w, "Team" + side + "Sprite", &parent, {x, 140.0f});
    flag = &ui_kit::addSprite(f, ui_kit::kPanelSprite, {260.0f, 165.0f}, ui_kit::kWhite);
    name = &ui_kit::childLabel(w, "Team" + side + "Label", parent, {x, 10.0f}, "", 44);
}

}  // namespace

GameObject& build(engine::World& w, GameObject& root, Fields& out, const std::string& title) {
    ui_kit::panel(root, {engine::UiSpace::kWidth, 1080.0f}, {0.0f, 0.0f, 0.0f, 0.7f}).depth = kMenuDepth;
    // Same size as the backdrop panel above; change the two together.
    root.addComponent<engine::UiCollider>().size = {engine::UiSpace::kWidth, 1080.0f};

    GameObject& window = ui_kit::uiObject(w, "Window", &root, glm::vec2(0.0f));
    ui_kit::panel(window, {1100.0f, 820.0f}, {0.07f, 0.1f, 0.2f, 0.97f});
    // From here on each reference lands in the caller's Fields, which must outlive this call
    // because showMatch and countCoinsTo read it later.
    out.menuTitleLabel = &ui_kit::childLabel(w, "Title", window, {0.0f, 340.0f}, title, 60);
    teamSide(w, window, "1", -320.0f, out.team1Sprite, out.team1Label);
    teamSide(w, window, "2", 320.0f, out.team2Sprite, out.team2Label);
    ui_kit::childLabel(w, "Versus", window, {0.0f, 150.0f}, "VS", 48, {0.75f, 0.78f, 0.85f, 1.0f});
    out.goalsLabel = &ui_kit::childLabel(w, "Goals", window, {0.0f, -80.0f}, "0-0", 110, kGold);

    GameObject& coins = ui_kit::uiObject(w, "Coins", &window, {0.0f, -200.0f});
    ui_kit::panel(coins, {420.0f, 100.0f}, {0.0f, 0.0f, 0.0f, 0.5f});
    GameObject& coin = ui_kit::uiObject(w, "CoinIcon", &coins, {-140.0f, 0.0f});
    ui_kit::addSprite(coin, "HudCircle", {70.0f, 70.0f}, {1.0f, 0.78f, 0.15f, 1.0f});
    out.coinsEarn = &ui_kit::childLabel(w, "CoinsEarn", coins, {30.0f, 0.0f}, "0", 60, kGold);
    // Attached at build time so that countCoinsTo finds the counter ready on this label.
    out.coinsEarn->gameObject().addComponent<CoinsCountUp>();
    return window;
}

// Centres the row on the window whatever the number of buttons. The returned pointers keep the
// order of the specs, which matchButtons relies on.
std::vector<GameObject*> buttonRow(engine::World& w, GameObject& window, std::vector<ButtonSpec> buttons) {
    std::vector<GameObject*> out;
    const float width = 300.0f, gap = 40.0f;
    // Three buttons take 3 * 300 + 2 * 40 = 980 units, so the first centre is at -490 + 150 = -340
    // and the next ones, 340 apart, at 0 and 340.
    const float total = static_cast<float>(buttons.size()) * width + static_cast<float>(buttons.size() - 1) * gap;
    float x = -total / 2.0f + width / 2.0f;
    for (ButtonSpec& b : buttons) {
        // The handler can be moved out because the specs were passed by value and are not read
        // again.
        out.push_back(&ui_kit::textButton(w, window, b.name, {x, -330.0f}, {width, 100.0f}, b.caption, b.color,
                                          b.handlerName, std::move(b.handler), 40)
                           .gameObject());
        x += width + gap;
    }
    return out;
}

// A team's name is also the name of its flag sprite, so the same string must serve both as caption
// and as sprite key. Each reference is checked on its own: a screen that lacks one widget still
// gets the others filled.
void showMatch(const Fields& widgets, const std::string& team1, const std::string& team2, const std::string& score) {
    if (engine::Label* l = widgets.team1Label.get()) l->text = team1;
    if (engine::Sprite* s = widgets.team1Sprite.get()) s->spriteName = team1;
    if (engine::Label* l = widgets.team2Label.get()) l->text = team2;
    if (engine::Sprite* s = widgets.team2Sprite.get()) s->spriteName = team2;
    if (engine::Label* l = widgets.goalsLabel.get()) l->text = score;
}

void countCoinsTo(engine::Label* coinsEarn, int coins) {
    if (!coinsEarn) return;
    CoinsCountUp* counter = coinsEarn->gameObject().getComponent<CoinsCountUp>();
    // Covers a label that was not made by build and so carries no counter yet.
    if (!counter) counter = &coinsEarn->gameObject().addComponent<CoinsCountUp>();
    counter->countTo(coins);
}

void bounceCaption(GameObject* button) {
    // Takes the button's first child to be its caption, so anything inserted before the caption
    // would bounce in its place. A null button or one without children is left alone.
    engine::Transform* first = button ? button->transform().child(0) : nullptr;
    if (!first) return;
    GameObject& caption = first->gameObject();
    // The start point is in the button's own space because of isLocal, so the bounce is the same
    // wherever the button sits in the row.
    engine::Tween::moveFrom(caption, glm::vec3(0.0f, 73.0f, 0.0f),
                            {.time = 1.0f,
                             .ease = "easeOutBounce",
                             .loopType = engine::LoopType::Loop,
                             .ignoreTimeScale = true,
                             .isLocal = true});
}

MatchButtons matchButtons(engine::World& w, engine::GameObject& window, const char* restartName,
                          const char* quitCaption, MatchHandlers handlers) {
    const auto buttons = buttonRow(
        w, window,
        {ButtonSpec{restartName, "再来一局", kRestartColour, "restartButtonClicked", std::move(handlers.restart)},
         ButtonSpec{"QuitMatchButton", quitCaption, kQuitColour, "QuitMatchButtonClicked", std::move(handlers.quit)},
         ButtonSpec{"NextMatchButton", "下一场", kNextColour, "nextMatchButtonClicked", std::move(handlers.next)}});
    // Placed outside the row: with a window of 1100 by 820, the button's right edge is at 440 + 80
    // = 520 of 550 and its top edge at 340 + 40 = 380 of 410.
    ui_kit::textButton(w, window, "ShareButton", {440.0f, 340.0f}, {160.0f, 80.0f}, "分享", kShareColour,
                       "tellFriendButtonClicked", std::move(handlers.share));
    // The indices follow the order of the list above, restart at 0 and next at 2; reordering that
    // list means changing them too.
    return MatchButtons{buttons[0], buttons[2]};
}

}  // namespace result_screen
