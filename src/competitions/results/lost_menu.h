#pragma once
// The screen for losing the tournament, "SubMenus/LostMenu": a greyed cup, a word of comfort and
// one button that ends the tournament and goes back to the main menu.
#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace engine {
class World;
}

inline constexpr const char* kLostMenuPath = "SubMenus/LostMenu";

class LostMenuListener : public engine::Component {
public:
    // Its only button: the tournament is over (standings cleared, mode locked again).
    void QuitTournament();
};

engine::GameObject& buildLostMenu(engine::World& world);
void registerLostMenu(engine::World& world);
