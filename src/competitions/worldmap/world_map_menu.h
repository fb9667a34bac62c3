#pragma once
// The world map "Menus/WorldMapMenu": five continents, each opened by beating every country of
// the one before; a continent's country view shows its countries with locks and stars, and a
// tap on an open country starts the pre-match screen against it. WorldMapMenuListener on the
// root answers the buttons.
#include <array>
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"

namespace engine {
class World;
}

inline constexpr const char* kWorldMapMenuPath = "Menus/WorldMapMenu";

// The colour pulse of the continent to play next: its sprite swings between two colours.
class ContinentPulse : public engine::Component {
public:
    glm::vec4 from{1.0f};
    glm::vec4 to{1.0f};
    float period = 1.6f;  // seconds for one swing there and back, on real time

    void Update() override;
    void OnDisable() override;  // back to its resting colour

private:
    float time_ = 0.0f;
};

class WorldMapMenuListener : public engine::Component {
public:
    static constexpr int kCountrySlots = 12;

    engine::Ref<engine::GameObject> continentParent;
    engine::Ref<engine::GameObject> countryList;
    engine::Ref<engine::GameObject> pointer;
    engine::Ref<engine::GameObject> teamPointer;
    engine::Ref<engine::GameObject> watchVideoButtonSprite;
    // America, Africa, Oceania, Asia, Europe; each lock's parent is its continent button.
    std::array<engine::Ref<engine::GameObject>, 5> continentLocks;
    std::array<engine::Ref<engine::GameObject>, kCountrySlots> regionTeams;
    std::array<engine::Ref<engine::GameObject>, kCountrySlots> teamLocks;
    int limit = 0;

    // The country after the highest open one, for the watch-video reward (one per run).
    static inline int currentUnlockCountry = 0;

    void Start() override;
    void Update() override;
    void Starter();

    void SelectContinent(engine::GameObject& continent);
    void SelectCountry(engine::GameObject& country);
    void backButtonClicked();
    void watchVideoButton();
    // The rewarded video's reward: opens the country after the highest open one.
    static void unlockCountry(engine::World& world);

private:
    void showContinentView();
    bool countryViewShown() const;
};

engine::GameObject& buildWorldMapMenu(engine::World& world);
void registerWorldMapMenu(engine::World& world);
