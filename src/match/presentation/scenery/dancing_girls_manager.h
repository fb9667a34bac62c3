#pragma once
// DancingGirlsManager: the court-side dancers dance together. On creation it draws one routine,
// "dance_1" to "dance_3", and every dancer (each child of its object, with an Animation) plays it.
// The draw is cosmetic: it never shifts the draws that decide play.
#include <string>

#include "engine/core/component.h"

class DancingGirlsManager : public engine::Component {
public:
    void Awake() override;

    // The routine drawn at creation ("dance_" + 1..3).
    const std::string& danceClip() const { return clip_; }

private:
    std::string clip_;
};
