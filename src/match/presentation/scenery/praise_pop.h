#pragma once
// PraisePop: makes the basket praise ("真棒", "三分", ...) pop. It sits on the "ScoreStatus"
// label and only watches it: the ring shows a praise by setting its text (scale 1) and hides it
// with scale 0. Each new text bounces in from small, fades in and floats up a little; a hide
// ends the pop at once and puts the label back where it rests.
#include <string>

#include <glm/glm.hpp>

#include "engine/core/component.h"

class PraisePop : public engine::Component {
public:
    float popTime = 0.6f;  // the bounce in ("easeOutBounce")
    float fadeInTime = 0.15f;
    float rise = 60.0f;  // UI units it floats up while shown
    float riseTime = 1.8f;

    void Start() override;
    void LateUpdate() override;

    bool popping() const { return popping_; }

private:
    void pop();
    void settle();
    glm::vec3 restPosition_{0.0f};
    std::string shown_;
    float shownFor_ = 0.0f;
    bool popping_ = false;
};
