#pragma once
// The skip button "SubMenus/SkipButton": once clicked, the object named "btnSkip" hides itself.
// Whatever it stands over (a replay) watches it and ends when it is hidden.
#include "engine/core/component.h"

namespace engine {
class GameObject;
class World;
}  // namespace engine

inline constexpr const char* kSkipButtonPath = "SubMenus/SkipButton";

class SkipMenuListener : public engine::Component {
public:
    void skipButtonClicked();
};

engine::GameObject& buildSkipButton(engine::World& world);
void registerSkipButton(engine::World& world);
