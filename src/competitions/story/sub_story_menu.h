#pragma once
// The levels of one story "Menus/SubStoryMenu": its opponents in order, each won level ticked;
// a level opens once the one before it is won. A level's button (OpenLevels) or the next button
// starts the pre-match screen against that opponent.
#include <array>
#include <string>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/ui/sprite.h"

namespace engine {
class World;
}

inline constexpr const char* kSubStoryMenuPath = "Menus/SubStoryMenu";

class SubStoryMenuManager : public engine::Component {
public:
    static constexpr int kLevelSlots = 5;

    // One per level slot; its parent is the level's button.
    std::array<engine::Ref<engine::Sprite>, kLevelSlots> tickSprite;
    std::string continentName;

    // The story's opponents on the level buttons, then which are won and open.
    void Start() override;
    void Update() override;
    void backButtonClicked();
    void nextButtonClicked();

    // Plays `level` of the story in play: the opponent, then the pre-match screen.
    void playLevel(int level);

private:
    void showLevels();
    void showWonLevels();
};

class OpenLevels : public engine::Component {
public:
    void OnClick();
};

engine::GameObject& buildSubStoryMenu(engine::World& world);
void registerSubStoryMenu(engine::World& world);
