#pragma once
// The region screen "Menus/RegionTeamSelectionMenu": the regions of the catalogue as buttons and
// the chosen region's teams as a list; tapping a team stores it as the player's team.
// RegionTeamSelectionMenuListener on the root answers the buttons.
#include <array>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"

namespace engine {
class World;
}

class RegionTeamSelectionMenuListener : public engine::Component {
public:
    static constexpr int kEntries = 12;

    engine::Ref<engine::GameObject> continentParent;
    engine::Ref<engine::GameObject> current;                    // marker on the player's team
    engine::Ref<engine::GameObject> currentContinentIndicator;  // marker on the chosen region
    engine::Ref<engine::GameObject> countryList;
    // Entry i shows region list index i; its object's name is i + 1.
    std::array<engine::Ref<engine::GameObject>, kEntries> regions;
    int limit = 0;

    void Start() override;
    void Update() override;

    void SelectContinent(engine::GameObject& continent);
    void SelectCountry(engine::GameObject& country);
    void backButtonClicked();
    void setCurrentTeamIndicator();

private:
    // The team had not been chosen when the screen opened: a fresh profile goes on to the team
    // screen instead of straight home.
    bool firstChoice_ = false;
    std::string listedRegion_;
    void listRegion(const std::string& region);
};

engine::GameObject& buildRegionTeamSelectionMenu(engine::World& world);
void registerRegionTeamSelectionMenu(engine::World& world);
