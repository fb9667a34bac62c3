#pragma once
// DestroyItself: an effect object that goes away by itself, 3 s after its first frame when it is
// a flash named "Light", 5 s after it otherwise.
#include "engine/core/component.h"

class DestroyItself : public engine::Component {
public:
    static constexpr float kLightLifetime = 3.0f;
    static constexpr float kLifetime = 5.0f;

    void Start() override;
};
