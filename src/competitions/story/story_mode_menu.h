#pragma once
// The story list "Menus/StoryModeMenu" (also opened as "Menus/StoryModemenu"): five stories,
// each with a progress bar; a story opens once the one before it is complete. A story's button
// (OpenStories) opens its levels.
#include <array>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/ui/slider.h"

namespace engine {
class World;
}

inline constexpr const char* kStoryModeMenuPath = "Menus/StoryModeMenu";
inline constexpr const char* kStoryModeMenuAltPath = "Menus/StoryModemenu";

class StoryModeMenuManager : public engine::Component {
public:
    // One slider per story; its parent is the story's button.
    std::array<engine::Ref<engine::Slider>, 5> progressBar;
    std::array<engine::Ref<engine::GameObject>, 5> lockers;
    float progressResult = 0.0f;

    void Start() override;
    void Update() override;
    void backButtonClicked();
    // Opens the levels of `story` in place of the list.
    void openStory(int story);
};

// A story button: opens the levels of the story its object's name numbers.
class OpenStories : public engine::Component {
public:
    void OnClick();
};

engine::GameObject& buildStoryModeMenu(engine::World& world);
void registerStoryModeMenu(engine::World& world);
