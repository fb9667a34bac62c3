#pragma once
// TrainingMatchSettings: on every match scene it reports the mode to analytics; in a training
// match it takes the computer team off the court, gives the human team the forgiving training
// strength, and stops and hides the match clock (training plays without one).
#include <string>

#include "engine/core/component.h"
#include "profile/game_mode.h"

class TrainingMatchSettings : public engine::Component {
public:
    // Done when the scene is built, before any component starts: the match controller's start
    // takes the computer team away, so it must still be there to be counted here.
    void Awake() override;
    // First frame: the analytics events, the clock and the buttons training does without.
    void Start() override;

    static std::string modeName(GameMode mode);
};
