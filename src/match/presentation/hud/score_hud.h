#pragma once
// ScoreHUD: the score label ("12 - 9", human team first), refreshed after every frame's play.
#include <string>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/ui/label.h"

class InGameState;

class ScoreHUD : public engine::Component {
public:
    engine::Ref<engine::Label> label;  // on this object when not set

    void Start() override;
    void LateUpdate() override;

    static std::string scoreText(int local, int visiting);

private:
    engine::Ref<InGameState> inGame_;
};
