#include "engine/input/input_state.h"

#include <algorithm>
#include <cmath>

namespace engine {

float InputState::getAxis(const std::string& name) const {
    auto it = axes_.find(name);
    return it == axes_.end() ? 0.0f : it->second;
}

void InputState::setAxis(const std::string& name, float value) {
    if (std::isnan(value)) value = 0.0f;
    axes_[name] = std::clamp(value, -1.0f, 1.0f);
}

void InputState::setKey(Key key, bool held) {
    if (key == Key::Count) return;
    const size_t i = index(key);
    if (held && !held_[i]) pressed_[i] = true;
    if (!held && held_[i]) released_[i] = true;
    held_[i] = held;
}

void InputState::beginFrame() {
    pressed_.fill(false);
    released_.fill(false);
    typedText_.clear();
}

void InputState::clear() {
    touches_.clear();
    typedText_.clear();
    axes_.clear();
    held_.fill(false);
    pressed_.fill(false);
    released_.fill(false);
}

}  // namespace engine
