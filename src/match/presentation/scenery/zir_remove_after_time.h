#pragma once
// ZIRRemoveAfterTime: removes its object once removeAfter seconds of game time have passed
// (counted down by the frame time; gone on the frame it reaches 0 or less).
#include "engine/core/component.h"

class ZIRRemoveAfterTime : public engine::Component {
public:
    float removeAfter = 1.0f;

    void Update() override;
};
