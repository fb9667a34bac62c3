/*
 * Moves the shown number one step towards its target per Update and writes it to the label on the
 * same object.
 */
#include "menus/shared/coins_count_up.h"

#include <string>

#include "engine/core/game_object.h"
#include "engine/ui/label.h"

void CoinsCountUp::countTo(int target) {
    target_ = target;
    // A call during a count starts over from 0.
    shown_ = 0;
    counting_ = true;
    show();
}

void CoinsCountUp::Update() {
    if (!counting_) return;
    if (shown_ < target_) ++shown_;
    if (shown_ > target_) shown_ = target_;  // a negative target is shown as it is, at once
    if (shown_ == target_) counting_ = false;
    show();
}

void CoinsCountUp::show() {
    if (engine::Label* l = gameObject().getComponent<engine::Label>()) l->text = std::to_string(shown_);
}
