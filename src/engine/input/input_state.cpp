/*
 * Keeps input as held flags, which last until changed, and edge flags, which last until
 * beginFrame. The key and pad setters compare the new state with the held one to find edges, so
 * reporting the same state twice adds none. Axes, touches and the stick also persist across frames
 * until they are overwritten, released or cleared.
 */
#include "engine/input/input_state.h"

#include <algorithm>
#include <cmath>

#include "engine/core/log.h"

namespace engine {

namespace {
bool isStickAxis(const std::string& name) { return name == "Horizontal" || name == "Vertical"; }
}  // namespace

float InputState::getAxis(const std::string& name) const {
    if (stickHeld_ && isStickAxis(name)) return name == "Horizontal" ? stick_.x : stick_.y;
    auto it = axes_.find(name);
    return it == axes_.end() ? 0.0f : it->second;
}

void InputState::setAxis(const std::string& name, float value) {
    // std::clamp would let a NaN through, so it is replaced first; infinities clamp to -1 or 1.
    if (std::isnan(value)) value = 0.0f;
    axes_[name] = std::clamp(value, -1.0f, 1.0f);
}

void InputState::setKey(Key key, bool held) {
    if (key == Key::Count) return;
    const size_t i = index(key);
    // Edges add up within a frame: down and then up between two beginFrame calls leaves both set,
    // with held false.
    if (held && !held_[i]) pressed_[i] = true;
    if (!held && held_[i]) released_[i] = true;
    held_[i] = held;
}

void InputState::repeatKey(Key key) {
    if (key == Key::Count) return;
    repeated_[index(key)] = true;
}

void InputState::setPadButton(PadButton b, bool held) {
    if (b == PadButton::Count) return;
    const size_t i = padIndex(b);
    if (held && !padHeld_[i]) padPressed_[i] = true;
    if (!held && padHeld_[i]) padReleased_[i] = true;
    padHeld_[i] = held;
}

void InputState::holdStick(glm::vec2 axes) {
    // Unlike in setAxis, an infinite value becomes 0 here.
    auto clean = [](float v) { return std::isfinite(v) ? std::clamp(v, -1.0f, 1.0f) : 0.0f; };
    stick_ = {clean(axes.x), clean(axes.y)};
    stickHeld_ = true;
}

void InputState::releaseStick() {
    stickHeld_ = false;
    stick_ = glm::vec2(0.0f);
}

void InputState::setWindowSize(glm::ivec2 size) {
    if (size.x < 1 || size.y < 1) {
        logWarning("Input: window size " + std::to_string(size.x) + " x " + std::to_string(size.y) +
                   " refused, keeping " + std::to_string(windowSize_.x) + " x " + std::to_string(windowSize_.y));
        return;
    }
    windowSize_ = size;
}

void InputState::releaseAll() {
    // Going through the setters gives an up edge only to what was held.
    for (size_t i = 0; i < kKeys; ++i) setKey(static_cast<Key>(i), false);
    for (size_t i = 0; i < kPadButtons; ++i) setPadButton(static_cast<PadButton>(i), false);
    // Touches that were live are reported Canceled once; those already over just go.
    std::vector<Touch> cancelled;
    for (Touch t : touches_) {
        if (t.phase == Touch::Ended || t.phase == Touch::Canceled) continue;
        t.phase = Touch::Canceled;
        cancelled.push_back(t);
    }
    // beginFrame keeps touches, so these stay until setTouches or clear replaces them.
    touches_ = std::move(cancelled);
}

void InputState::beginFrame() {
    pressed_.fill(false);
    released_.fill(false);
    repeated_.fill(false);
    padPressed_.fill(false);
    padReleased_.fill(false);
    typedText_.clear();
    focusLost_ = false;
}

// Gives no up edges, unlike releaseAll, and leaves the pad connection, mouse position and window
// size alone.
void InputState::clear() {
    touches_.clear();
    typedText_.clear();
    axes_.clear();
    held_.fill(false);
    pressed_.fill(false);
    released_.fill(false);
    repeated_.fill(false);
    padHeld_.fill(false);
    padPressed_.fill(false);
    padReleased_.fill(false);
    releaseStick();
    focusLost_ = false;
}

}  // namespace engine
