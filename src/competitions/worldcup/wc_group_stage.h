#pragma once
// The world cup's group stage "Menus/wcGroupStage": the four group tables behind tabs A-D, the
// match number, the next match (or, once the groups are over, the way on to the knockout
// rounds), back, and a reset that asks for a second tap. wcGroupStage loads (or creates) the
// cup when the screen opens.
#include <vector>

#include "competitions/results/standings_table.h"
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/ui/label.h"

namespace engine {
class World;
}

inline constexpr const char* kWcGroupStagePath = "Menus/wcGroupStage";

class wcGroupStage : public engine::Component {
public:
    int resetCount = 0;
    engine::Ref<engine::Label> resetCounter, group, matchTitleLabel;
    std::vector<StandingsRow> wcGroupA, wcGroupB, wcGroupC, wcGroupD;
    engine::Ref<engine::GameObject> gA, gB, gC, gD;

    void Start() override;
    void OnDestroy() override;
    void Update() override;

    void groupA();
    void groupB();
    void groupC();
    void groupD();
    void nextButtonClicked();
    void backButtonClicked();
    void resetWorldCup();
    void resetWorldCupAllSettings();

private:
    void showGroup(int index);
    void refreshQualifiers();
};

engine::GameObject& buildWcGroupStage(engine::World& world);
void registerWcGroupStage(engine::World& world);
