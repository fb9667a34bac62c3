/*
 * Supplies the building blocks that the menu dialogs assemble: a dimmed root, a panel on it, a
 * close cross and the grow-in. The first three are used while a dialog is being built, whereas
 * scaleIn is called once it starts.
 */
#include "menus/dialogs/dialog_layout.h"

#include <utility>

#include "content/ui_kit.h"
#include "engine/core/world.h"
#include "engine/tween/tween_components.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_collider.h"
#include "engine/ui/ui_space.h"

namespace dialog_layout {

using engine::GameObject;

GameObject& dimmedRoot(engine::World& w, const std::string& name, int depth) {
    GameObject& root = w.createObject(name);
    const glm::vec2 screen{engine::UiSpace::kWidth, engine::UiSpace::kHeight};
    ui_kit::panel(root, screen, {0.0f, 0.0f, 0.0f, 0.6f}).depth = depth;
    // The panel only draws the dim; this collider of the same size is what catches the touches.
    root.addComponent<engine::UiCollider>().size = screen;
    return root;
}

GameObject& body(engine::World& w, GameObject& root, glm::vec2 size) {
    GameObject& b = ui_kit::uiObject(w, "alertBoxBody", &root, glm::vec2(0.0f));
    ui_kit::panel(b, size, kBodyColour);
    return b;
}

GameObject& closeCross(engine::World& w, GameObject& parent, glm::vec2 at, const std::string& handlerName,
                       std::function<void()> handler) {
    GameObject& g = ui_kit::uiObject(w, "closeButton", &parent, at);
    ui_kit::addSprite(g, "HudCircle", {84.0f, 84.0f}, kCancelColour);
    ui_kit::childLabel(w, "closeButtonLabel", g, glm::vec2(0.0f), "X", 44);
    ui_kit::clickable(g, {84.0f, 84.0f}).bind(handlerName, std::move(handler));
    return g;
}

void scaleIn(GameObject& panel, float seconds) {
    auto* tween = panel.getComponent<engine::ScaleTween>();
    const bool fresh = tween == nullptr;
    if (fresh) tween = &panel.addComponent<engine::ScaleTween>();
    tween->from = glm::vec3(0.0f);
    // The target is read before the scale is set to zero below; swapped, the panel would grow from
    // zero to zero. A call made halfway through a run, at scale 0.5, would likewise settle at 0.5.
    tween->to = panel.transform().localScale();
    tween->duration = seconds;
    tween->ease = "";  // the library's default
    tween->ignoreTimeScale = true;
    panel.transform().setLocalScale(glm::vec3(0.0f));
    if (!fresh) tween->play();  // a new tween component plays when it starts
}

}  // namespace dialog_layout
