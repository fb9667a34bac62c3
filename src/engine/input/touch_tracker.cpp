/*
 * Keeps one record per touch and turns it into phases when frame is called. The down, move, up and
 * cancel calls only set flags and the position on a record; frame reads them, clears the movement
 * and drops records whose end it has reported.
 */
#include "engine/input/touch_tracker.h"

#include <algorithm>

namespace engine {

// Skips ended touches, so a new down with the same id starts a second record while the first still
// waits to report its end.
TouchTracker::Tracked* TouchTracker::find(int id) {
    for (Tracked& t : touches_) {
        if (t.id == id && !t.ended) return &t;
    }
    return nullptr;
}

const TouchTracker::Tracked* TouchTracker::find(int id) const { return const_cast<TouchTracker*>(this)->find(id); }

bool TouchTracker::isDown(int id) const { return find(id) != nullptr; }

void TouchTracker::down(int id, glm::vec2 screenPos) {
    if (find(id)) {
        // A lost up event: keep the touch going rather than starting a second one.
        move(id, screenPos);
        return;
    }
    Tracked t;
    t.id = id;
    t.pos = screenPos;
    touches_.push_back(t);
}

void TouchTracker::move(int id, glm::vec2 screenPos) {
    Tracked* t = find(id);
    if (!t) return;
    // Stays set until the next frame, so a touch that moves away and back still reports Moved.
    if (t->pos != screenPos) t->moved = true;
    t->pos = screenPos;
}

void TouchTracker::up(int id, glm::vec2 screenPos) {
    Tracked* t = find(id);
    if (!t) return;
    t->pos = screenPos;
    t->ended = true;
}

void TouchTracker::cancel(int id) {
    Tracked* t = find(id);
    if (!t) return;
    t->ended = true;
    t->canceled = true;
}

void TouchTracker::cancelAll() {
    for (Tracked& t : touches_) {
        if (t.ended) continue;
        t.ended = true;
        t.canceled = true;
    }
}

std::vector<Touch> TouchTracker::frame() {
    std::vector<Touch> out;
    out.reserve(touches_.size());
    for (Tracked& t : touches_) {
        Touch touch;
        touch.id = t.id;
        touch.screenPos = t.pos;
        if (!t.reported) {
            // Began is always seen, even when the touch already ended: its end shows next frame.
            touch.phase = Touch::Began;
            t.reported = true;
        } else if (t.ended) {
            touch.phase = t.canceled ? Touch::Canceled : Touch::Ended;
            t.published = true;
        } else {
            touch.phase = t.moved ? Touch::Moved : Touch::Stationary;
        }
        t.moved = false;
        out.push_back(touch);
    }
    // Tests published rather than ended: a tap that finished before its first frame has only
    // reported Began and must stay for one more. Removal keeps the order of the rest.
    touches_.erase(std::remove_if(touches_.begin(), touches_.end(), [](const Tracked& t) { return t.published; }),
                   touches_.end());
    return out;
}

}  // namespace engine
