#pragma once
// Counts a coins label up: it starts at 0 and rises by 1 each frame until it shows `target`.
// It runs on frames, not game time, so it also counts while the match is frozen.
#include "engine/core/component.h"

class CoinsCountUp : public engine::Component {
public:
    // The value to reach; the label starts counting from 0 when this is set.
    void countTo(int target);
    int target() const { return target_; }
    int shown() const { return shown_; }

    void Update() override;

private:
    void show();
    int target_ = 0;
    int shown_ = 0;
    bool counting_ = false;
};
