#pragma once
// What the player's hands are doing this frame: the stick axes and the keys, as the game reads
// them. Whoever produces input (the window's event pump, the on-screen stick, the headless
// autopilot, a test) writes here; game code only reads.
//
// Add it as a system before any system that feeds it: at the start of each frame (input hook) it
// forgets last frame's pressed / released edges, then the feeders' input hooks write this
// frame's state, and every component sees the same values for the whole frame.
#include <array>
#include <glm/glm.hpp>
#include <map>
#include <string>
#include <vector>

#include "engine/core/engine_system.h"

namespace engine {

enum class Key {
    Space,
    Z,
    X,
    C,
    Escape,
    Return,
    Left,
    Right,
    Up,
    Down,
    W,
    A,
    S,
    D,
    F12,
    Backspace,
    Count
};

// A finger (or the mouse) on the screen, in window pixels (origin top-left, y down).
struct Touch {
    enum Phase { Began, Moved, Stationary, Ended, Canceled };
    int id = 0;
    glm::vec2 screenPos{0.0f};
    Phase phase = Began;
};

class InputState : public EngineSystem {
public:
    // An axis by name ("Horizontal", "Vertical"), -1..1; 0 for an axis nobody wrote.
    float getAxis(const std::string& name) const;
    // Clamped into [-1, 1]; a NaN reads as 0.
    void setAxis(const std::string& name, float value);

    bool getKey(Key key) const { return held_[index(key)]; }           // held now
    bool getKeyDown(Key key) const { return pressed_[index(key)]; }    // went down this frame
    bool getKeyUp(Key key) const { return released_[index(key)]; }     // went up this frame
    // Reports the key's held state for this frame; the edges follow from the previous state.
    void setKey(Key key, bool held);

    // Touches down this frame (the mouse's left button is one of them). The feeder reports every
    // touch each frame with its phase; one that Ended or was Canceled is reported once more with
    // that phase, then no longer.
    const std::vector<Touch>& touches() const { return touches_; }
    void setTouches(std::vector<Touch> touches) { touches_ = std::move(touches); }

    // Text typed this frame (UTF-8), for the text field being edited.
    const std::string& typedText() const { return typedText_; }
    void addTypedText(const std::string& utf8) { typedText_ += utf8; }

    // Everything back to rest: axes 0, keys up, no edges (e.g. when a match is left).
    void clear();

    void input(World&) override { beginFrame(); }
    void beginFrame();

private:
    static size_t index(Key k) { return static_cast<size_t>(k); }
    static constexpr size_t kKeys = static_cast<size_t>(Key::Count);
    std::map<std::string, float> axes_;
    std::array<bool, kKeys> held_{};
    std::array<bool, kKeys> pressed_{};
    std::array<bool, kKeys> released_{};
    std::vector<Touch> touches_;
    std::string typedText_;
};

}  // namespace engine
