#pragma once
#include "engine/core/component.h"
#include "engine/core/game_object.h"

// Opens the one menu that the menu state names each time the menu scene starts, then the music.
class MenuManager : public engine::Component {
public:
    static constexpr float kGrowInSeconds = 0.7f;

    void Start() override;

    // Grows a group of items sideways into view: from scale (0, 1, 1) to its own scale.
    static void setVisibleAnimated(engine::GameObject& itemsWidget);
};
