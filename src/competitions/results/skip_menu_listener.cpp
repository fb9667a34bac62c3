/*
 * Builds a skip button whose click does no more than deactivate its own object, leaving any
 * reaction to whoever watches it. Registering the builder ties it to the resource path, so the
 * button can be instantiated by that path.
 */
#include "competitions/results/skip_menu_listener.h"

#include "content/ui_kit.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"

using engine::GameObject;

void SkipMenuListener::skipButtonClicked() {
    // The name must match the one buildSkipButton gives. The object is hidden, not destroyed.
    if (gameObject().name() == "btnSkip") gameObject().SetActive(false);
}

GameObject& buildSkipButton(engine::World& w) {
    GameObject& button = ui_kit::uiObject(w, "btnSkip", nullptr, {780.0f, -460.0f});
    auto& listener = button.addComponent<SkipMenuListener>();
    ui_kit::panel(button, {240.0f, 90.0f}, {0.0f, 0.0f, 0.0f, 0.6f});
    ui_kit::childLabel(w, "SkipLabel", button, glm::vec2(0.0f), "SKIP >>", 40);
    ui_kit::clickable(button, {240.0f, 90.0f})
        .bind("skipButtonClicked", ui_kit::call(listener, &SkipMenuListener::skipButtonClicked));
    return button;
}

void registerSkipButton(engine::World& world) { world.registerResource(kSkipButtonPath, buildSkipButton); }
