#pragma once
// BallDetection: an out-of-court zone behind a ring. Whatever enters it starts a throw-in from
// under the nearest ring.
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"

class Sphere;

class BallDetection : public engine::Component {
public:
    engine::Ref<Sphere> sphere;
    bool baseLine = false;                                  // set in the scene
    std::vector<engine::Ref<engine::GameObject>> goalRing;  // all objects tagged "GoalRings"
    engine::Ref<engine::GameObject> nearestRing;

    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;
};
