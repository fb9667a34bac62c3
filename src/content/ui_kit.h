#pragma once
// Small builders every screen made in code uses: UI objects placed in UI units, sprites, labels,
// panels, and buttons bound to a component's handler by name. Screens stay readable as a list of
// widgets; the look (panel sprite, caption shadow) is the same everywhere.
#include <functional>
#include <string>

#include <glm/glm.hpp>

#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/ui/sprite.h"

namespace engine {
class Button;
class Label;
class World;
}  // namespace engine

namespace ui_kit {

inline const glm::vec4 kWhite{1.0f};
inline const glm::vec4 kPanelColour{0.04f, 0.06f, 0.12f, 0.62f};
// The rounded, tintable panel sprite registered with the HUD sprites.
inline constexpr const char* kPanelSprite = "HudPanel";

// A UI object under `parent` (a root when null) at `at` UI units from the parent.
engine::GameObject& uiObject(engine::World& w, const std::string& name, engine::GameObject* parent, glm::vec2 at,
                             const std::string& tag = {});

engine::Sprite& addSprite(engine::GameObject& g, const std::string& spriteName, glm::vec2 size, glm::vec4 color,
                          engine::Sprite::Type type = engine::Sprite::Type::Simple);
// A shadowed caption.
engine::Label& addLabel(engine::GameObject& g, const std::string& text, int fontSize, glm::vec4 color = kWhite);
engine::Label& childLabel(engine::World& w, const std::string& name, engine::GameObject& parent, glm::vec2 at,
                          const std::string& text, int fontSize, glm::vec4 color = kWhite);
// A rounded panel of `size` on `g`.
engine::Sprite& panel(engine::GameObject& g, glm::vec2 size, glm::vec4 color = kPanelColour);

// Makes `g` hit-testable over `size` and gives it a Button.
engine::Button& clickable(engine::GameObject& g, glm::vec2 size);

// A rounded panel button with a caption, bound to `handler` under `handlerName`.
engine::Button& textButton(engine::World& w, engine::GameObject& parent, const std::string& name, glm::vec2 at,
                           glm::vec2 size, const std::string& caption, glm::vec4 color, const std::string& handlerName,
                           std::function<void()> handler, int fontSize = 40);

// The two sprites of an on / off switch.
inline constexpr const char* kToggleOn = "BtnOn";
inline constexpr const char* kToggleOff = "BtnOff";
inline const char* toggleSprite(bool on) { return on ? kToggleOn : kToggleOff; }
// Flips a switch whose sprite is its displayed state: "BtnOn" turns off, anything else turns on.
// True when the switch is now on.
bool flipToggle(engine::Sprite& toggle);
// A row with its caption on the left and an on / off switch on the right; a press runs `handler`,
// bound under `toggleName`, the switch's object name.
engine::Sprite& toggleRow(engine::World& w, engine::GameObject& parent, const std::string& rowName,
                          const std::string& toggleName, glm::vec2 at, const std::string& text,
                          std::function<void()> handler);

// A handler that calls `fn` on `target` while it still exists (buttons may outlive screens).
template <class T>
std::function<void()> call(T& target, void (T::*fn)()) {
    engine::Ref<T> ref(&target);
    return [ref, fn] {
        if (T* t = ref.get()) (t->*fn)();
    };
}

}  // namespace ui_kit
