#pragma once
// The country screen "Menus/CountrySelectionMenu": the country codes of the map chosen on the map
// selection, one button each, with the stars earned against it; countries open one after the
// other. A tap on an open country (CountrySelectionButtonListener) starts a match against it.
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"

namespace engine {
class World;
}

inline constexpr const char* kCountrySelectionMenuPath = "Menus/CountrySelectionMenu";

class CountrySelectionMenuListener : public engine::Component {
public:
    static constexpr int kButtons = 13;

    engine::Ref<engine::GameObject> countryButtonsParent;

    void Start() override;
    void Update() override;
    void backButtonClicked();
    void countryFlagButtonClicked(engine::GameObject& countryFlag);
};

class CountrySelectionButtonListener : public engine::Component {
public:
    void OnClick();
};

engine::GameObject& buildCountrySelectionMenu(engine::World& world);
void registerCountrySelectionMenu(engine::World& world);
