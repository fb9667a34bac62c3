#pragma once
// What the player's hands are doing this frame: the stick axes, the keys, the game pad's
// buttons, the touches (the mouse is one) and typed text, as the game reads them. Whoever
// produces input (the window's event pump, the on-screen stick, the headless autopilot, a test)
// writes here; game code only reads.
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
    F11,
    Tab,
    P,
    Digit0,
    Digit1,
    Digit2,
    Digit3,
    Digit4,
    Digit5,
    Digit6,
    Digit7,
    Digit8,
    Digit9,
    Count
};

// The game pad's face buttons by what they do in a match (A, B, X, Y and Start).
enum class PadButton { Pass, Shoot, Dunk, Block, Pause, Count };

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

    bool getKey(Key key) const { return read(held_, key); }         // held now
    bool getKeyDown(Key key) const { return read(pressed_, key); }  // went down this frame
    bool getKeyUp(Key key) const { return read(released_, key); }   // went up this frame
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

    // The key went down or auto-repeated this frame (held Backspace in a text field).
    bool getKeyRepeat(Key key) const { return read(repeated_, key) || read(pressed_, key); }
    void repeatKey(Key key);

    // Game pad buttons, with the same held / went down / went up reading as keys.
    bool getPadButton(PadButton b) const { return read(padHeld_, b); }
    bool getPadButtonDown(PadButton b) const { return read(padPressed_, b); }
    bool getPadButtonUp(PadButton b) const { return read(padReleased_, b); }
    void setPadButton(PadButton b, bool held);
    bool padConnected() const { return padConnected_; }
    void setPadConnected(bool on) { padConnected_ = on; }

    // The on-screen stick. While it is held its values are what "Horizontal" and "Vertical"
    // read, whatever keys or pads write underneath; releasing it gives the axes back.
    void holdStick(glm::vec2 axes);
    void releaseStick();
    bool stickHeld() const { return stickHeld_; }

    // Where the mouse pointer is, in window pixels (for hover), whether or not a button is down.
    glm::vec2 mousePosition() const { return mousePosition_; }
    void setMousePosition(glm::vec2 p) { mousePosition_ = p; }

    // The window's size in pixels, to map touches to UI space. Sizes below 1 are refused with
    // a log line and the last good size stays (1920 x 1080 until a window reports one).
    glm::ivec2 windowSize() const { return windowSize_; }
    void setWindowSize(glm::ivec2 size);

    // The window lost focus this frame: the game pauses. Feeders call setFocusLost() once.
    bool focusLost() const { return focusLost_; }
    void setFocusLost() { focusLost_ = true; }

    // Every held key and pad button goes up (with this frame's up edges) and every touch is
    // cancelled: nothing stays stuck down when the window stops hearing the hands.
    void releaseAll();

    // Everything back to rest: axes 0, keys up, no edges (e.g. when a match is left).
    void clear();

    void input(World&) override { beginFrame(); }
    void beginFrame();

private:
    static size_t index(Key k) { return static_cast<size_t>(k); }
    static size_t padIndex(PadButton b) { return static_cast<size_t>(b); }
    // The Count values name no key: they read as "not held" instead of past the end.
    template <class Flags, class E>
    static bool read(const Flags& flags, E e) {
        const auto i = static_cast<size_t>(e);
        return i < flags.size() && flags[i];
    }
    static constexpr size_t kKeys = static_cast<size_t>(Key::Count);
    static constexpr size_t kPadButtons = static_cast<size_t>(PadButton::Count);
    std::map<std::string, float> axes_;
    std::array<bool, kKeys> held_{};
    std::array<bool, kKeys> pressed_{};
    std::array<bool, kKeys> released_{};
    std::array<bool, kKeys> repeated_{};
    std::array<bool, kPadButtons> padHeld_{};
    std::array<bool, kPadButtons> padPressed_{};
    std::array<bool, kPadButtons> padReleased_{};
    bool padConnected_ = false;
    std::vector<Touch> touches_;
    std::string typedText_;
    bool stickHeld_ = false;
    glm::vec2 stick_{0.0f};
    glm::vec2 mousePosition_{0.0f};
    glm::ivec2 windowSize_{1920, 1080};
    bool focusLost_ = false;
};

}  // namespace engine
