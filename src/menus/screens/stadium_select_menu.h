#pragma once
// The stadium screen "Menus/StadiumSelectMenu": the courts a match can be played on, each with
// its background and floor, the chosen one marked. A click marks a court; continue stores it
// ("SelectedStadium") and goes on: to the pre-match screen on the competition selection's quick
// match, else back to the main menu. Back (or the back key) returns to the screen the player
// came from and keeps the stored court.
#include <array>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/ui/label.h"
#include "engine/ui/sprite.h"
#include "profile/stadium_choice.h"

namespace engine {
class World;
}

inline constexpr const char* kStadiumSelectMenuPath = "Menus/StadiumSelectMenu";

class StadiumSelectMenuListener : public engine::Component {
public:
    static constexpr int kStadiumCount = stadiums::kStadiumCount;

    std::array<engine::Ref<engine::Sprite>, kStadiumCount> stadiumPanels;
    engine::Ref<engine::Label> stadiumName;
    int chosenStadium = stadiums::kDefaultStadium;

    void Start() override;
    void Update() override;

    // Marks court `stadium`; an unknown number is ignored.
    void StadiumButton(int stadium);
    void continueButtonClicked();
    void backButtonClicked();

private:
    void mark(int stadium);
    // The competition selection's quick match: the pre-match screen comes next.
    bool onQuickMatchRoute();
};

engine::GameObject& buildStadiumSelectMenu(engine::World& world);
void registerStadiumSelectMenu(engine::World& world);
