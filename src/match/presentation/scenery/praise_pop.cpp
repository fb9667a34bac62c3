/*
 * Each frame LateUpdate() compares the label's text with the copy in shown_ and from that starts a
 * pop, advances its fade or ends it. Both pop() and settle() stop the running tweens and go back
 * to the position that Start() recorded, so praises in quick succession do not climb higher and
 * higher. The tweens move and scale the object, while the fade is counted here in shownFor_.
 */
#include "match/presentation/scenery/praise_pop.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/tween/tween.h"
#include "engine/ui/label.h"

void PraisePop::Start() {
    restPosition_ = transform().localPosition();
    if (!gameObject().getComponent<engine::Label>())
        engine::logWarning("PraisePop: " + gameObject().name() + " has no label; nothing pops");
}

// After the ring's timed steps of the frame and before the tweens move anything.
void PraisePop::LateUpdate() {
    engine::Label* label = gameObject().getComponent<engine::Label>();
    if (!label) return;
    const bool hidden = transform().localScale().x == 0.0f;

    if (label->text != shown_) {
        shown_ = label->text;
        if (!shown_.empty() && !hidden) pop();
    }
    if (!popping_) return;
    if (hidden || shown_.empty()) {
        settle();
        return;
    }
    // With a fadeInTime of 0.15, 0.05 s shown gives an alpha of about 0.33; a time of zero skips
    // the division and shows the text at full strength.
    shownFor_ += world().time().deltaTime;
    label->color.a = fadeInTime > 0.0f ? std::min(1.0f, shownFor_ / fadeInTime) : 1.0f;
}

void PraisePop::pop() {
    engine::GameObject& g = gameObject();
    // Stopped first, or a rise left from the previous praise would go on moving the label after
    // the reset below.
    engine::Tween::stop(g);
    transform().setLocalPosition(restPosition_);
    if (auto* label = g.getComponent<engine::Label>()) label->color.a = 0.0f;
    engine::Tween::scaleFrom(g, glm::vec3(0.2f), {.time = popTime, .ease = "easeOutBounce"});
    engine::Tween::moveTo(g, restPosition_ + glm::vec3(0.0f, rise, 0.0f),
                          {.time = riseTime, .ease = "easeOutExpo", .isLocal = true});
    shownFor_ = 0.0f;
    popping_ = true;
}

// The ring hid (or cleared) the praise: stop where it is, keep its scale, rest for the next one.
void PraisePop::settle() {
    engine::GameObject& g = gameObject();
    engine::Tween::stop(g);
    transform().setLocalPosition(restPosition_);
    // A hide can cut the fade short, so the alpha is made whole again here.
    if (auto* label = g.getComponent<engine::Label>()) label->color.a = 1.0f;
    popping_ = false;
}
