#pragma once
// Side: one court line (side or end line), both a trigger volume and a solid collider. The ball
// crossing it hands the controller a throw-in from where the ball is; a player without the ball
// stepping over it walks home.
#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"

class Sphere;

class Side : public engine::Component {
public:
    engine::Ref<Sphere> sphere;                // found at start
    bool baseLine = false;                     // set in the scene: true for the end lines
    engine::Ref<engine::GameObject> position;  // not used

    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnCollisionEnter(const engine::Collision& collision) override;

private:
    void restartThrowIn();
};
