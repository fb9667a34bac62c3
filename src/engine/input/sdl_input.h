#pragma once
// Feeds InputState from the window's SDL events: keyboard, mouse (as touch 0 with the left
// button), fingers (touches 1, 2, ...), game pads (left stick and d-pad into "Horizontal" /
// "Vertical", face buttons into PadButton), typed text, window resizes and focus loss.
//
// Events are queued as they arrive and applied in this system's input hook, so add it to the
// world after InputState (whose input hook clears last frame's edges) and after the window's
// event pump. Arrow keys / WASD give -1, 0 or 1 on the axes while no pad stick is pushed; the
// on-screen stick (InputState::holdStick) wins over both.
//
// The pad buttons also hold the match's keys (Pass -> Z, Shoot -> X, Dunk -> C, Block -> Space,
// Pause -> P), so a pad plays with the keyboard controls as they are.
#include <cstdint>
#include <functional>
#include <memory>

#include "engine/core/engine_system.h"

namespace engine {

class InputState;
class Window;

class SdlInput : public EngineSystem {
public:
    // A stick closer to the centre than this (0..1 of its travel) reads exactly 0.
    static constexpr float kStickDeadZone = 0.24f;

    SdlInput();
    ~SdlInput() override;
    SdlInput(const SdlInput&) = delete;
    SdlInput& operator=(const SdlInput&) = delete;

    // Listens to the window's events, takes its size and opens the game pads already plugged
    // in. A failure to start SDL's game controller support is logged; keyboard and mouse work.
    void attach(Window& window);
    void detach(Window& window);

    // Queues one event (a const SDL_Event*), exactly as the window's listener does. Tests feed
    // synthesised events here.
    void handleEvent(const void* sdlEvent);
    // The listener to give any event source; it stays harmless after this object is gone.
    std::function<void(const void*)> listener();

    // Applies the queued events to `state` and publishes this frame's touches and axes.
    void pump(InputState& state);
    // Finds InputState among the world's systems (or services) and pumps into it.
    void input(World& world) override;

    int padCount() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// The left stick (SDL's -32768..32767 per axis, y down) as game axes (-1..1, y up): inside the
// dead zone both are exactly 0; outside, the distance past the dead zone is rescaled to 0..1.
struct StickAxes {
    float horizontal = 0.0f;
    float vertical = 0.0f;
};
StickAxes stickFromRaw(std::int16_t rawX, std::int16_t rawY, float deadZone = SdlInput::kStickDeadZone);

}  // namespace engine
