/*
 * Collects SDL events in a queue and turns them into InputState calls once per frame. The window
 * listener and handleEvent only append copies to the queue; pump swaps it out and applies the
 * events in arrival order. Impl remembers what each device holds down, so a key shared by keyboard
 * and pad is released only when both have let go. Keys, buttons and text reach InputState as their
 * events are applied, while touches and axes are gathered first and published at the end of pump.
 * Each pump moves the touch phases on by one frame, so it should run once per frame.
 */
#include "engine/input/sdl_input.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <map>
#include <optional>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/input/input_state.h"
#include "engine/input/touch_tracker.h"
#include "engine/platform/window.h"

namespace engine {

namespace {

constexpr size_t kKeyCount = static_cast<size_t>(Key::Count);
constexpr size_t kPadCount = static_cast<size_t>(PadButton::Count);
// Finger touches are numbered from 1 by nextFingerTouch, so 0 never clashes with one of them.
constexpr int kMouseTouch = 0;

// Scancodes stand for key positions rather than letters, so W, A, S and D keep their shape on
// other keyboard layouts. The digit ranges at the end need Key::Digit1 to Key::Digit9 to be
// consecutive: SDL_SCANCODE_4 lies 3 past SDL_SCANCODE_1 and gives Digit1 + 3.
std::optional<Key> keyFor(SDL_Scancode code) {
    switch (code) {
        case SDL_SCANCODE_SPACE: return Key::Space;
        case SDL_SCANCODE_Z: return Key::Z;
        case SDL_SCANCODE_X: return Key::X;
        case SDL_SCANCODE_C: return Key::C;
        case SDL_SCANCODE_ESCAPE: return Key::Escape;
        case SDL_SCANCODE_RETURN:
        case SDL_SCANCODE_KP_ENTER: return Key::Return;
        case SDL_SCANCODE_LEFT: return Key::Left;
        case SDL_SCANCODE_RIGHT: return Key::Right;
        case SDL_SCANCODE_UP: return Key::Up;
        case SDL_SCANCODE_DOWN: return Key::Down;
        case SDL_SCANCODE_W: return Key::W;
        case SDL_SCANCODE_A: return Key::A;
        case SDL_SCANCODE_S: return Key::S;
        case SDL_SCANCODE_D: return Key::D;
        case SDL_SCANCODE_F12: return Key::F12;
        case SDL_SCANCODE_BACKSPACE: return Key::Backspace;
        case SDL_SCANCODE_F11: return Key::F11;
        case SDL_SCANCODE_TAB: return Key::Tab;
        case SDL_SCANCODE_P: return Key::P;
        case SDL_SCANCODE_0:
        case SDL_SCANCODE_KP_0: return Key::Digit0;
        default: break;
    }
    // SDL orders the digit row 1..9 then 0, and the keypad the same way.
    if (code >= SDL_SCANCODE_1 && code <= SDL_SCANCODE_9)
        return static_cast<Key>(static_cast<int>(Key::Digit1) + (code - SDL_SCANCODE_1));
    if (code >= SDL_SCANCODE_KP_1 && code <= SDL_SCANCODE_KP_9)
        return static_cast<Key>(static_cast<int>(Key::Digit1) + (code - SDL_SCANCODE_KP_1));
    // Keys without a mapping give nullopt, and apply then drops the event.
    return std::nullopt;
}

std::optional<PadButton> padButtonFor(Uint8 button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_A: return PadButton::Pass;
        case SDL_CONTROLLER_BUTTON_B: return PadButton::Shoot;
        case SDL_CONTROLLER_BUTTON_X: return PadButton::Dunk;
        case SDL_CONTROLLER_BUTTON_Y: return PadButton::Block;
        case SDL_CONTROLLER_BUTTON_START: return PadButton::Pause;
        default: return std::nullopt;
    }
}

// The match's keyboard control each pad button stands in for.
constexpr std::array<Key, kPadCount> kPadKeys = {Key::Z, Key::X, Key::C, Key::Space, Key::P};

// Used as plain indices into Pad::dpad, with DPadCount as its size. The d-pad stays apart from
// PadButton because it only drives the axes.
enum DPad { DPadUp, DPadDown, DPadLeft, DPadRight, DPadCount };

std::optional<DPad> dpadFor(Uint8 button) {
    switch (button) {
        case SDL_CONTROLLER_BUTTON_DPAD_UP: return DPadUp;
        case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return DPadDown;
        case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return DPadLeft;
        case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return DPadRight;
        default: return std::nullopt;
    }
}

// A separate shared object so that listeners can hold a weak_ptr to it and outlive the SdlInput
// that owns it.
struct EventQueue {
    std::vector<SDL_Event> events;
};

}  // namespace

// Works on the distance from the centre, not on each axis alone, so the direction of the push is
// kept. With the default dead zone, rawX 16384 is about 0.5 and comes out as (0.5 - 0.24) / 0.76,
// about 0.34; the value therefore grows from 0 at the dead zone's edge instead of jumping to 0.24.
StickAxes stickFromRaw(std::int16_t rawX, std::int16_t rawY, float deadZone) {
    // The raw range is lopsided: -32768 / 32767 falls just below -1, and the clamp brings it back.
    const float x = std::clamp(static_cast<float>(rawX) / 32767.0f, -1.0f, 1.0f);
    const float y = -std::clamp(static_cast<float>(rawY) / 32767.0f, -1.0f, 1.0f);  // SDL's y points down
    const float length = std::sqrt(x * x + y * y);
    // The negated test also catches NaN. A dead zone of 1 or more would make the divisor below
    // zero or negative, so the default replaces it.
    if (!(deadZone >= 0.0f) || deadZone >= 1.0f) deadZone = SdlInput::kStickDeadZone;
    // The game tests the axes against exactly 0, so a resting stick must give exactly 0.
    if (length <= deadZone) return {};
    // Length is above 0 here, so the divisions by it are defined. Both axes fully pushed give a
    // length of about 1.41; the cap at 1 turns that into about 0.71 per axis.
    const float scaled = std::min(1.0f, (length - deadZone) / (1.0f - deadZone));
    return {std::clamp(x / length * scaled, -1.0f, 1.0f), std::clamp(y / length * scaled, -1.0f, 1.0f)};
}

// Held state is stored per source and merged only when it is passed on, which lets one source let
// go without releasing what another still holds.
struct SdlInput::Impl {
    struct Pad {
        // Stays null for a pad known only from its button or axis events; openPad fills it in if
        // the device is opened later.
        SDL_GameController* handle = nullptr;
        std::int16_t leftX = 0;
        std::int16_t leftY = 0;
        std::array<bool, kPadCount> buttons{};
        std::array<bool, DPadCount> dpad{};
    };

    std::shared_ptr<EventQueue> queue = std::make_shared<EventQueue>();
    // Keys held on the real keyboard only. Keys held through pad buttons are worked out from pads
    // in syncKey.
    std::array<bool, kKeyCount> keyboard{};
    std::map<SDL_JoystickID, Pad> pads;
    TouchTracker touches;
    // Maps SDL's finger id to our touch id, from the finger's down to its up or to a loss of
    // focus.
    std::map<SDL_FingerID, int> fingers;
    // Only counts up, so a new finger gets an id different from that of a touch whose end is still
    // to be reported.
    int nextFingerTouch = 1;
    bool mouseDown = false;
    // Whether the last list handed to InputState had touches in it; pump uses it to send one empty
    // list afterwards.
    bool touchesPublished = false;
    glm::vec2 lastAxes{0.0f};
    // attach has no InputState at hand, so the size waits here for the next pump.
    std::optional<glm::ivec2> pendingWindowSize;
    // SDL counts subsystem starts, so the destructor must undo exactly the one made by attach.
    bool ownsControllerSubsystem = false;
    bool warnedNoState = false;
    std::vector<std::pair<Window*, int>> listeners;

    bool padHolds(PadButton b) const {
        for (const auto& [id, pad] : pads) {
            if (pad.buttons[static_cast<size_t>(b)]) return true;
        }
        return false;
    }
    // Entry i of kPadKeys belongs to the PadButton with value i, so the array must follow the
    // enum's order. A button added to the enum without an entry would silently hold the Key whose
    // value is 0.
    bool padHoldsKey(Key k) const {
        for (size_t i = 0; i < kPadCount; ++i) {
            if (kPadKeys[i] == k && padHolds(static_cast<PadButton>(i))) return true;
        }
        return false;
    }
    bool dpadHeld(DPad d) const {
        for (const auto& [id, pad] : pads) {
            if (pad.dpad[d]) return true;
        }
        return false;
    }
    // With Z held on the keyboard and Pass held on a pad, letting go of either one leaves Key::Z
    // down.
    void syncKey(InputState& state, Key k) const {
        state.setKey(k, keyboard[static_cast<size_t>(k)] || padHoldsKey(k));
    }
    // Works out every button again from all pads instead of passing on one change, so it also
    // suits a pad that has just vanished with buttons held.
    void syncPad(InputState& state) const {
        for (size_t i = 0; i < kPadCount; ++i) {
            const auto b = static_cast<PadButton>(i);
            state.setPadButton(b, padHolds(b));
            syncKey(state, kPadKeys[i]);
        }
    }

    void closePad(Pad& pad) {
        // After SDL_Quit the handle is already freed.
        if (pad.handle && SDL_WasInit(SDL_INIT_GAMECONTROLLER)) SDL_GameControllerClose(pad.handle);
        pad.handle = nullptr;
    }

    // SDL announces a new pad by device index, but its later events carry the instance id. The map
    // is keyed by the instance id, so it has to be read from the opened controller first.
    void openPad(int deviceIndex) {
        if (!SDL_WasInit(SDL_INIT_GAMECONTROLLER)) return;  // events fed without a device layer
        SDL_GameController* c = SDL_GameControllerOpen(deviceIndex);
        if (!c) {
            logWarning(std::string("Input: cannot open game pad: ") + SDL_GetError());
            return;
        }
        const SDL_JoystickID id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
        Pad& pad = pads[id];
        if (pad.handle && pad.handle != c) closePad(pad);
        pad.handle = c;
        const char* name = SDL_GameControllerName(c);
        logInfo(std::string("Input: game pad connected: ") + (name ? name : "unnamed"));
    }

    // The up events of whatever is held may never reach this window, so all held state is dropped
    // here or keys would stick. Clearing fingers and mouseDown makes later moves and ups of those
    // touches go unheeded, while the tracker still reports the cancelled touches in its next
    // frame.
    void loseFocus(InputState& state) {
        keyboard.fill(false);
        for (auto& [id, pad] : pads) {
            pad.buttons.fill(false);
            pad.dpad.fill(false);
            pad.leftX = pad.leftY = 0;
        }
        touches.cancelAll();
        fingers.clear();
        mouseDown = false;
        state.releaseAll();
        state.setFocusLost();
    }

    // SDL gives finger positions as fractions of the window: 0.5 across a window 1280 wide is x =
    // 640, which puts fingers in the same units as the mouse.
    glm::vec2 fingerPos(const InputState& state, float nx, float ny) const {
        const glm::ivec2 size = state.windowSize();
        return {nx * static_cast<float>(size.x), ny * static_cast<float>(size.y)};
    }

    void apply(InputState& state, const SDL_Event& e);
    void publishAxes(InputState& state);
};

// Keys, buttons, text and window changes go straight to `state`. Touch events only feed the
// tracker, and stick and d-pad events only update the Pad, because pump publishes those once after
// the last event.
void SdlInput::Impl::apply(InputState& state, const SDL_Event& e) {
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const std::optional<Key> k = keyFor(e.key.keysym.scancode);
            if (!k) break;
            // The system's auto-repeat is passed on as a repeat and leaves the held state alone,
            // so it does not count as a new press.
            if (e.type == SDL_KEYDOWN && e.key.repeat) {
                state.repeatKey(*k);
                break;
            }
            keyboard[static_cast<size_t>(*k)] = e.type == SDL_KEYDOWN;
            syncKey(state, *k);
            break;
        }
        case SDL_TEXTINPUT: {
            // The text sits in a fixed-size array, so the search for its end is limited to that
            // size.
            const size_t n = strnlen(e.text.text, sizeof(e.text.text));
            state.addTypedText(std::string(e.text.text, n));
            break;
        }
        case SDL_MOUSEMOTION: {
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;  // SDL's copy of a finger
            const glm::vec2 p(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
            state.setMousePosition(p);
            // The mouse is a touch only while its left button is down; otherwise a motion just
            // moves the pointer.
            if (mouseDown) touches.move(kMouseTouch, p);
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            const glm::vec2 p(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
            state.setMousePosition(p);
            if (e.type == SDL_MOUSEBUTTONDOWN) {
                mouseDown = true;
                touches.down(kMouseTouch, p);
            } else if (mouseDown) {
                // Skipped when loseFocus has already cleared mouseDown, as that touch was
                // cancelled there.
                mouseDown = false;
                touches.up(kMouseTouch, p);
            }
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) break;  // SDL's copy of the mouse
            const glm::vec2 p = fingerPos(state, e.tfinger.x, e.tfinger.y);
            auto it = fingers.find(e.tfinger.fingerId);
            if (e.type == SDL_FINGERDOWN) {
                // A second down without an up keeps the finger's touch id, and the tracker then
                // treats it as a move.
                if (it == fingers.end()) it = fingers.emplace(e.tfinger.fingerId, nextFingerTouch++).first;
                touches.down(it->second, p);
            } else if (it != fingers.end()) {
                if (e.type == SDL_FINGERMOTION) {
                    touches.move(it->second, p);
                } else {
                    touches.up(it->second, p);
                    // Forgetting the finger matters because SDL may use its id again; the next
                    // down then starts a touch of its own.
                    fingers.erase(it);
                }
            }
            break;
        }
        // For this event `which` is a device index; in the other controller events it is the
        // instance id.
        case SDL_CONTROLLERDEVICEADDED: openPad(e.cdevice.which); break;
        case SDL_CONTROLLERDEVICEREMOVED: {
            auto it = pads.find(e.cdevice.which);
            if (it == pads.end()) break;
            closePad(it->second);
            pads.erase(it);
            logInfo("Input: game pad disconnected");
            // Must come after the erase: only then do the lost pad's buttons stop counting, so
            // they are released unless another pad or the keyboard holds them.
            syncPad(state);
            break;
        }
        case SDL_CONTROLLERAXISMOTION: {
            // Creates the entry when none exists, so events fed without a real device work too.
            // Such a pad has no handle but still counts as connected.
            Pad& pad = pads[e.caxis.which];
            if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX) pad.leftX = e.caxis.value;
            if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY) pad.leftY = e.caxis.value;
            break;
        }
        case SDL_CONTROLLERBUTTONDOWN:
        case SDL_CONTROLLERBUTTONUP: {
            Pad& pad = pads[e.cbutton.which];
            const bool down = e.type == SDL_CONTROLLERBUTTONDOWN;
            if (const auto b = padButtonFor(e.cbutton.button)) {
                pad.buttons[static_cast<size_t>(*b)] = down;
                syncPad(state);
            } else if (const auto d = dpadFor(e.cbutton.button)) {
                // Needs no sync call, since publishAxes reads the d-pad directly.
                pad.dpad[*d] = down;
            }
            break;
        }
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                case SDL_WINDOWEVENT_RESIZED: state.setWindowSize({e.window.data1, e.window.data2}); break;
                case SDL_WINDOWEVENT_FOCUS_LOST: loseFocus(state); break;
                default: break;
            }
            break;
        case SDL_APP_WILLENTERBACKGROUND: loseFocus(state); break;
        default: break;
    }
}

// The first pad in instance id order whose stick is outside the dead zone sets both axes. Sticks
// are not summed, and keys and d-pads count only when every stick rests.
void SdlInput::Impl::publishAxes(InputState& state) {
    glm::vec2 axes(0.0f);
    bool fromStick = false;
    for (const auto& [id, pad] : pads) {
        const StickAxes s = stickFromRaw(pad.leftX, pad.leftY);
        if (s.horizontal != 0.0f || s.vertical != 0.0f) {
            axes = {s.horizontal, s.vertical};
            fromStick = true;
            break;
        }
    }
    if (!fromStick) {
        auto held = [&](Key a, Key b, DPad d) {
            return keyboard[static_cast<size_t>(a)] || keyboard[static_cast<size_t>(b)] || dpadHeld(d);
        };
        // Opposite directions cancel out: Right and A held together give 1 - 1 = 0.
        axes.x = static_cast<float>(held(Key::Right, Key::D, DPadRight)) -
                 static_cast<float>(held(Key::Left, Key::A, DPadLeft));
        axes.y =
            static_cast<float>(held(Key::Up, Key::W, DPadUp)) - static_cast<float>(held(Key::Down, Key::S, DPadDown));
    }
    // Only while the hands say something (or just stopped), so other writers of the axes (an
    // automation script, the autopilot) are not overwritten with 0 every frame.
    if (axes != glm::vec2(0.0f) || axes != lastAxes) {
        state.setAxis("Horizontal", axes.x);
        state.setAxis("Vertical", axes.y);
    }
    // Stored every frame, so a release is written once: after D is let go, 0 differs from the
    // stored 1 and is sent, and on the next frame both are 0 and nothing is written.
    lastAxes = axes;
}

SdlInput::SdlInput() : impl_(std::make_unique<Impl>()) {}

// Pads are closed before the subsystem shuts down, because shutting it down frees their handles.
// Listeners still registered with a window find the queue gone and do nothing.
SdlInput::~SdlInput() {
    for (auto& [id, pad] : impl_->pads) impl_->closePad(pad);
    if (impl_->ownsControllerSubsystem && SDL_WasInit(SDL_INIT_GAMECONTROLLER))
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

// The event is copied into the queue, as the caller's SDL_Event need only last for the call. The
// weak_ptr is locked per event, so the queue cannot vanish in the middle of an append.
std::function<void(const void*)> SdlInput::listener() {
    std::weak_ptr<EventQueue> weak = impl_->queue;
    return [weak](const void* event) {
        if (!event) return;
        if (auto q = weak.lock()) q->events.push_back(*static_cast<const SDL_Event*>(event));
    };
}

void SdlInput::handleEvent(const void* sdlEvent) {
    if (sdlEvent) impl_->queue->events.push_back(*static_cast<const SDL_Event*>(sdlEvent));
}

void SdlInput::attach(Window& window) {
    impl_->listeners.emplace_back(&window, window.addEventListener(listener()));
    impl_->pendingWindowSize = window.size();
    // Controller support is started once however many windows are attached. After a failure the
    // flag stays false, so the next attach tries again.
    if (!impl_->ownsControllerSubsystem) {
        if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0) {
            // Pads already plugged in arrive as "device added" events.
            impl_->ownsControllerSubsystem = true;
        } else {
            logWarning(std::string("Input: no game pad support (") + SDL_GetError() + "); keyboard and mouse only");
        }
    }
}

// Removes every listener this object registered with the window, even after repeated attaches.
// Open pads and the controller subsystem are left as they are.
void SdlInput::detach(Window& window) {
    auto& ls = impl_->listeners;
    for (auto it = ls.begin(); it != ls.end();) {
        if (it->first == &window) {
            window.removeEventListener(it->second);
            it = ls.erase(it);
        } else {
            ++it;
        }
    }
}

void SdlInput::pump(InputState& state) {
    // Goes before the events, because finger positions are scaled by the window size.
    if (impl_->pendingWindowSize) {
        state.setWindowSize(*impl_->pendingWindowSize);
        impl_->pendingWindowSize.reset();
    }
    // Swap first: applying an event never queues more, but a listener might be called meanwhile.
    std::vector<SDL_Event> events;
    events.swap(impl_->queue->events);
    for (const SDL_Event& e : events) impl_->apply(state, e);

    std::vector<Touch> touches = impl_->touches.frame();
    // Once the last touch is gone, a single empty list clears it from InputState. After that
    // nothing is sent, so touches set by other code are left alone.
    if (!touches.empty() || impl_->touchesPublished) {
        impl_->touchesPublished = !touches.empty();
        state.setTouches(std::move(touches));
    }
    impl_->publishAxes(state);
    state.setPadConnected(!impl_->pads.empty());
}

void SdlInput::input(World& world) {
    InputState* state = world.system<InputState>();
    if (!state) state = world.service<InputState>();
    if (!state) {
        if (!impl_->warnedNoState) logWarning("Input: the world has no InputState; window input is dropped");
        impl_->warnedNoState = true;
        // Nobody will apply these events, so they are thrown away; otherwise the queue would grow
        // for as long as InputState is absent.
        impl_->queue->events.clear();
        return;
    }
    pump(*state);
}

// Also counts pads known only from their button or axis events.
int SdlInput::padCount() const { return static_cast<int>(impl_->pads.size()); }

}  // namespace engine
