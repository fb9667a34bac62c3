#pragma once
// The world cup's knockout table "Menus/wcKnockOuts": the eight quarter-finalists, the four
// semi-finalists, the two finalists and the winner, with the button to the player's next
// knockout match. wcKnockOutStage builds each round's table the first time it is reached.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/ui/sprite.h"

namespace engine {
class World;
}

inline constexpr const char* kWcKnockOutsPath = "Menus/wcKnockOuts";

class wcKnockOutStage : public engine::Component {
public:
    std::vector<engine::Ref<engine::Sprite>> qualifiers, semiFinalist, Finalist;
    engine::Ref<engine::Sprite> Winner;
    std::vector<std::string> wcQualifiedTeam, wcSemifinalTeam, wcfinalTeam;
    engine::Ref<engine::GameObject> nextBtn;

    void Start() override;
    void Update() override;

    void nextButtonClicked();
    void backBtn();
};

engine::GameObject& buildWcKnockOuts(engine::World& world);
void registerWcKnockOuts(engine::World& world);
