#pragma once
// The half-time panel "SubMenus/HalfTimeMenu": shown, with the match still frozen, when the
// round summary of the half of a four-round match is closed; its start button runs the match
// again and closes the panel.
#include "engine/core/component.h"

namespace engine {
class GameObject;
class World;
}  // namespace engine

inline constexpr const char* kHalfTimeMenuPath = "SubMenus/HalfTimeMenu";

class HalfTimeMenuListener : public engine::Component {
public:
    void startButtonClicked();
};

engine::GameObject& buildHalfTimeMenu(engine::World& world);
void registerHalfTimeMenu(engine::World& world);
