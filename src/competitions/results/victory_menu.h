#pragma once
// The screen for winning a whole competition, "Menus/VictoryMenu": a cup, the competition's
// title and its prize counting up. VictoryMenuListener on its root pays the prize once, when the
// screen opens, when one is due (the competition's result screen marks it); its close button takes it away (after the world cup it also goes back to the
// menus; after a tournament or a knockout series the result screen underneath stays in charge).
#include <optional>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/ui/label.h"
#include "profile/game_mode.h"

namespace engine {
class World;
}

inline constexpr const char* kVictoryMenuPath = "Menus/VictoryMenu";

// What winning a competition shows and pays; none for a mode that is not a competition.
struct VictoryPrize {
    const char* title;
    int coins;
};
std::optional<VictoryPrize> victoryPrizeFor(GameMode mode);

class VictoryMenuListener : public engine::Component {
public:
    engine::Ref<engine::Label> text, winningPrize;

    void Start() override;
    // The close button.
    void Destroy();

private:
    void showPrize(int coins);
};

engine::GameObject& buildVictoryMenu(engine::World& world);
void registerVictoryMenu(engine::World& world);
