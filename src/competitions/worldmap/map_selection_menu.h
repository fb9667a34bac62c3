#pragma once
// The map selection "Menus/MapSelectionMenu": six maps, each opening the country screen with its
// countries; a map opens once the one before it is beaten on the country screen.
#include "engine/core/component.h"
#include "engine/core/game_object.h"

namespace engine {
class World;
}

inline constexpr const char* kMapSelectionMenuPath = "Menus/MapSelectionMenu";

class MapSelectionMenuListener : public engine::Component {
public:
    static constexpr int kMaps = 6;

    void Start() override;
    void Update() override;
    // Button `number` (1..6) shows map number - 1 of the country tables.
    void mapButtonClicked(int number);
    void backButtonClicked();
};

engine::GameObject& buildMapSelectionMenu(engine::World& world);
void registerMapSelectionMenu(engine::World& world);
