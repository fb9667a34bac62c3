/*
 * Builds a large preview and a grid of kit cards, and keeps the two in step through showKit, the
 * one place that changes the display. Start calls it with the stored kit, and a card click calls
 * it and then saves the number, so no confirming step exists and going back has nothing left to
 * write. Kit numbers start at 1 while the panel array starts at 0, and the code converts between
 * them wherever it indexes.
 */
#include "menus/screens/team_kit_menu.h"

#include <string>

#include "content/ui_kit.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "menus/dialogs/dialog_layout.h"
#include "menus/screens/main_menu.h"
#include "menus/shared/back_key.h"
#include "menus/shared/screen_switch.h"
#include "profile/game_context.h"

using engine::GameObject;

namespace {

const glm::vec4 kWornColour{0.95f, 0.7f, 0.15f, 1.0f};
const glm::vec4 kCardColour{0.08f, 0.12f, 0.22f, 0.85f};
const glm::vec4 kGold{1.0f, 0.8f, 0.25f, 1.0f};

// Kits count from 1, so with twelve of them 0 and 13 are both refused.
bool isKit(int number) { return number >= 1 && number <= TeamKitMenuListener::kKitCount; }

std::string kitCaption(int number) { return "球衣 " + std::to_string(number); }

}  // namespace

void TeamKitMenuListener::Start() {
    const int stored = GameContext::of(world()).constants.getMyUniform();
    if (!isKit(stored))
        engine::logWarning("TeamKitMenu: stored kit " + std::to_string(stored) + " is no kit; showing kit 1");
    // Goes through showKit and not UniformButton, which would save the fallback over the stored
    // number just by opening the screen.
    showKit(isKit(stored) ? stored : 1);
}

void TeamKitMenuListener::Update() {
    if (menu_keys::backKeyPressed(world())) backButtonClicked();
}

void TeamKitMenuListener::UniformButton(int number) {
    // Checked before anything changes, so a refused number touches neither the display nor the
    // store.
    if (!isKit(number)) {
        engine::logWarning("TeamKitMenu: there is no kit " + std::to_string(number) + "; the kit is unchanged");
        return;
    }
    showKit(number);
    GameContext& ctx = GameContext::of(world());
    ctx.constants.setMyUniformTexture(number);
    ctx.store.save();  // the player's choice survives a crash
}

// Display only, and it expects a number that has passed isKit. Kit 3 lights kitPanels[2], hence
// the i + 1 in the comparison. Each handle is tested first, so a missing widget is skipped and the
// rest still update.
void TeamKitMenuListener::showKit(int number) {
    buttonIndex = number;
    for (int i = 0; i < kKitCount; ++i) {
        if (engine::Sprite* panel = kitPanels[static_cast<size_t>(i)].get())
            panel->color = i + 1 == number ? kWornColour : kCardColour;
    }
    if (engine::UiTexture* t = preview.get()) t->texturePath = kit_textures::kitTexturePath(number);
    if (engine::Label* l = uniformNo.get()) l->text = kitCaption(number);
}

void TeamKitMenuListener::backButtonClicked() {
    // Set along with the screen switch so that the shared state names the screen being shown;
    // previousState is left as it was.
    GameContext::of(world()).menu.state = MenuState::MAIN_MENU;
    screens::switchTo(gameObject(), kMainMenuPath);
}

// ---------------------------------------------------------------------------------------------
// Layout

namespace {

using L = TeamKitMenuListener;

// The cards: two rows of six right of the preview, all below the header bar.
constexpr int kColumns = 6;
const glm::vec2 kGridCentre{260.0f, -30.0f};
// Larger than the card by 20 in both directions, which is the gap between cards.
const glm::vec2 kCardStep{180.0f, 250.0f};
const glm::vec2 kCardSize{160.0f, 230.0f};
const glm::vec2 kSwatchSize{128.0f, 160.0f};  // the kit texture's own shape

engine::UiTexture& kitPicture(engine::World& w, GameObject& parent, const std::string& name, glm::vec2 at,
                              glm::vec2 size, int number) {
    GameObject& g = ui_kit::uiObject(w, name, &parent, at);
    auto& t = g.addComponent<engine::UiTexture>();
    t.texturePath = kit_textures::kitTexturePath(number);
    t.size = size;
    return t;
}

void addKitCard(engine::World& w, GameObject& grid, L& listener, int number) {
    const int i = number - 1;
    // Columns are centred on the grid and the first six kits take the upper row. Kit 1 lands at
    // (-450, 125); kit 8 has i = 7, so column 1 of the lower row, at (-270, -125). Anything past
    // the sixth kit goes to that lower row, so the formula fits at most twelve.
    const glm::vec2 at{(static_cast<float>(i % kColumns) - 0.5f * (kColumns - 1)) * kCardStep.x,
                       (i < kColumns ? 0.5f : -0.5f) * kCardStep.y};
    GameObject& card = ui_kit::uiObject(w, "Kit" + std::to_string(number), &grid, at);
    listener.kitPanels[static_cast<size_t>(i)] = &ui_kit::panel(card, kCardSize, kCardColour);
    kitPicture(w, card, "KitSwatch" + std::to_string(number), {0.0f, 20.0f}, kSwatchSize, number);
    ui_kit::childLabel(w, "KitNumber" + std::to_string(number), card, {0.0f, -88.0f}, std::to_string(number), 32);
    // Captured as a handle so the click can test whether the listener still exists before using
    // it.
    engine::Ref<L> ref(&listener);
    ui_kit::clickable(card, kCardSize).bind("UniformButton", [ref, number] {
        if (L* l = ref.get()) l->UniformButton(number);
    });
}

void addPreview(engine::World& w, GameObject& root, L& listener) {
    GameObject& box = ui_kit::uiObject(w, "KitPreview", &root, {-620.0f, -30.0f});
    ui_kit::panel(box, {420.0f, 560.0f});
    // Twice the swatch size both ways, so the kit keeps its proportions. Kit 1 here and in the
    // caption is only a starting value, replaced when Start calls showKit.
    listener.preview = &kitPicture(w, box, "uniformPreview", {0.0f, 40.0f}, {256.0f, 320.0f}, 1);
    listener.uniformNo = &ui_kit::childLabel(w, "uniformNo", box, {0.0f, -200.0f}, kitCaption(1), 44, kGold);
}

}  // namespace

GameObject& buildTeamKitMenu(engine::World& w) {
    GameObject& root = w.createObject("TeamKitMenu");
    auto& listener = root.addComponent<L>();
    ui_kit::childLabel(w, "Title", root, {0.0f, 340.0f}, "选择球衣", 80, kGold);
    addPreview(w, root, listener);
    GameObject& grid = ui_kit::uiObject(w, "kitButtons", &root, kGridCentre);
    // Runs over kit numbers, not array positions; addKitCard subtracts 1 for the panel slot.
    for (int n = 1; n <= L::kKitCount; ++n) addKitCard(w, grid, listener, n);
    ui_kit::textButton(w, root, "backButton", {-800.0f, -450.0f}, {240.0f, 96.0f}, "返回", dialog_layout::kCancelColour,
                       "backButtonClicked", ui_kit::call(listener, &L::backButtonClicked), 40);
    return root;
}

void registerTeamKitMenu(engine::World& world) { world.registerResource(kTeamKitMenuPath, buildTeamKitMenu); }
