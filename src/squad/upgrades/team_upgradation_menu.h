#pragma once
// The team upgrade screen "Menus/TeamUpgradationMenu": the player's team with its three team
// ratings (accuracy, quickness, dunks), each with its bar, the price of its next step and a
// "+" to buy it while it is below its cap. A purchase the balance cannot cover opens the
// not-enough-coins dialog and changes nothing. OK goes on to the pre-match screen. The menu
// guide's last steps happen here.
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/ui/label.h"
#include "engine/ui/slider.h"
#include "engine/ui/sprite.h"

namespace engine {
class World;
}

inline constexpr const char* kTeamUpgradationMenuPath = "Menus/TeamUpgradationMenu";

class TeamUpgradationMenu : public engine::Component {
public:
    engine::Ref<engine::Slider> accuracy, quickness;
    engine::Ref<engine::Slider> accuracyNextLevel, quicknessNextLevel;  // the next step, behind
    engine::Ref<engine::Label> accuracyLabel, quicknessLabel, dunkLabel, teamName;
    engine::Ref<engine::Label> accuracyUpgradeCost, quicknessUpgradeCost, dunkUpgradeCost;
    engine::Ref<engine::Sprite> teamFlag;
    engine::Ref<engine::GameObject> buyAccuracyWidget, buyQuicknessWidget, buyDunkWidget;

    void Start() override;

    // --- Buttons ---
    void upgradeAccuracy();
    void upgradeQuickness();
    void upgradeDunks();
    void OkButtonClicked();

    void SetupAllValues();
    // The guide's next steps, a second after a purchase.
    void changeState1();
    void changeState2();
};

engine::GameObject& buildTeamUpgradationMenu(engine::World& world);
void registerTeamUpgradationMenu(engine::World& world);
