#pragma once
// The shield picker of one side: a row of shields, the one chosen drawn in the selected look;
// the play button stores the chosen shield under the side's key ("Local" for the player) and
// starts the match directly.
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/ui/sprite.h"

class ChooseTeam : public engine::Component {
public:
    struct Shield {
        engine::Ref<engine::Sprite> sprite;
        std::string nameTeam;
    };

    glm::vec4 normalMaterial{0.35f, 0.38f, 0.45f, 1.0f};
    glm::vec4 selectMaterial{1.0f, 0.8f, 0.25f, 1.0f};
    std::vector<Shield> shields;
    std::string Selected;
    std::string localOrVisit = "Local";

    void Start() override;
    // A press on shield `index`.
    void shieldPressed(size_t index);
    // A press on the object tagged "playbutton": stores this side's shield (the screen then
    // loads the match scene directly).
    void storeSelected();
};
