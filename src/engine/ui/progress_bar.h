#pragma once
// A progress bar: `value` 0..1 shown as the fill of its foreground sprite (set each frame, so
// writing the field is enough).
#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace engine {

class Sprite;

class ProgressBar : public Component {
public:
    float value = 0.0f;
    Ref<Sprite> foreground;

    // Writes the clamped value into the foreground now (LateUpdate does it every frame).
    void apply();
    void LateUpdate() override { apply(); }
};

}  // namespace engine
