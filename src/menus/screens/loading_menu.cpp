/*
 * Covers the screen with a picture and an animated text for a fixed time. The builder wires the
 * label into the manager, whose Update adds up the time shown, redraws the dots and finally
 * deactivates the whole object. It counts unscaled time, so a paused game does not hold the screen
 * up.
 */
#include "menus/screens/loading_menu.h"

#include <string>

#include "content/title_art.h"
#include "content/ui_kit.h"
#include "engine/core/world.h"
#include "engine/ui/ui_texture.h"

namespace {
// Over every screen and the header bar while it shows.
constexpr int kOverlayDepth = 20;
}  // namespace

void LoadingMenuManager::Update() {
    shownSeconds_ += world().time().unscaledDeltaTime;
    if (engine::Label* l = indicator.get()) {
        // The remainder cycles through 0 to 3 dots: after five dot periods 5 % 4 gives one dot.
        const int dots = static_cast<int>(shownSeconds_ / kDotSeconds) % 4;
        l->text = "加载中" + std::string(static_cast<size_t>(dots), '.');
    }
    // The object is switched off, not destroyed, and its total time is kept.
    if (shownSeconds_ >= kShowSeconds) gameObject().SetActive(false);
}

engine::GameObject& buildLoadingMenu(engine::World& world) {
    engine::GameObject& root = world.createObject("LoadingMenu");
    auto& manager = root.addComponent<LoadingMenuManager>();
    engine::GameObject& picture = ui_kit::uiObject(world, "clipart", &root, glm::vec2(0.0f));
    auto& art = picture.addComponent<engine::UiTexture>();
    art.texturePath = title_art::kTitleArtPath;
    art.size = {1920.0f, 1080.0f};
    art.color = {0.45f, 0.45f, 0.5f, 1.0f};
    art.depth = kOverlayDepth;
    manager.clipart = picture.ref();

    engine::GameObject& bar = ui_kit::uiObject(world, "Indicator", &root, {0.0f, -380.0f});
    ui_kit::panel(bar, {520.0f, 120.0f}).depth = kOverlayDepth;
    engine::Label& label = ui_kit::childLabel(world, "Text", bar, glm::vec2(0.0f), "加载中", 64);
    label.depth = kOverlayDepth;
    manager.indicator = &label;
    return root;
}
