#pragma once
// The shared look of the menus' overlays: a dim that covers the screen and catches every touch,
// a panel that scales in, and a close cross. Overlays draw above the menus and the header bar.
#include <functional>
#include <string>

#include <glm/glm.hpp>

#include "engine/core/game_object.h"

namespace engine {
class World;
}

namespace dialog_layout {

inline constexpr int kOverlayDepth = 200;  // above the menus (0) and the header bar (50)
inline const glm::vec4 kBodyColour{0.07f, 0.1f, 0.2f, 1.0f};
inline const glm::vec4 kConfirmColour{0.15f, 0.62f, 0.3f, 1.0f};
inline const glm::vec4 kCancelColour{0.85f, 0.2f, 0.22f, 1.0f};
inline const glm::vec4 kActionColour{0.95f, 0.55f, 0.1f, 1.0f};

// A root named `name` whose dim covers the whole screen and takes every touch, so nothing under
// the overlay can be pressed.
engine::GameObject& dimmedRoot(engine::World& w, const std::string& name, int depth = kOverlayDepth);
// The overlay's panel, named "alertBoxBody", of `size` at the centre.
engine::GameObject& body(engine::World& w, engine::GameObject& root, glm::vec2 size);
// A round close button with a cross, named "closeButton", bound under `handlerName`.
engine::GameObject& closeCross(engine::World& w, engine::GameObject& parent, glm::vec2 at,
                               const std::string& handlerName, std::function<void()> handler);
// Plays the grow-in of a panel: from scale 0 to its own scale over `seconds` of unscaled time.
void scaleIn(engine::GameObject& panel, float seconds);

}  // namespace dialog_layout
