#pragma once
// The level map "Menus/MapMenu", opened from the main menu in story mode: numbered levels on a
// path (LevelsMap); reaching a level starts the pre-match screen for it. A button leads on to
// the map selection and its country screens. MapMenuListner on the root listens to the map while
// it is enabled; MapLevelNo draws each marker's number.
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"

namespace engine {
class World;
}
class LevelsMap;

inline constexpr const char* kMapMenuPath = "Menus/MapMenu";

class MapMenuListner : public engine::Component {
public:
    engine::Ref<LevelsMap> levelsMap;
    int SelectedLevelNumber = 0;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void onLevelSelected(int level);
    void onLevelReached(int level);
    void backButtonClicked();
    void worldButtonClicked();
};

// The number on a level marker, taken from the marker's name ("Level7" shows 7).
class MapLevelNo : public engine::Component {
public:
    static inline const glm::vec4 kLockedColour{126.0f / 255.0f, 67.0f / 255.0f, 42.0f / 255.0f, 1.0f};

    void Start() override;
    void Update() override;
};

engine::GameObject& buildMapMenu(engine::World& world);
void registerMapMenu(engine::World& world);
