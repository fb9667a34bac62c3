// SDL events, synthesised here, turned into the input the game reads (no window needed).
#include <gtest/gtest.h>

// The SDL include path is the engine's own; the headers reach each other from here too.
#include <SDL2/SDL.h>

#include <cstring>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/input/input_state.h"
#include "engine/input/sdl_input.h"

using namespace engine;

namespace {

// Fills in the scancode but leaves keysym.sym at zero, so the tests hold for a mapping by physical
// key position and not by keyboard layout.
SDL_Event keyEvent(SDL_Scancode code, bool down, bool repeat = false) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.repeat = repeat ? 1 : 0;
    e.key.keysym.scancode = code;
    return e;
}

// A `which` of 0 stands for an ordinary mouse. Passing SDL_TOUCH_MOUSEID instead makes the event
// look like the mouse copy SDL produces from a finger.
SDL_Event mouseButton(bool down, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = button;
    e.button.which = which;
    e.button.x = x;
    e.button.y = y;
    return e;
}

// The event's own button mask stays zero, even where a test moves with the button held. Whether
// the move is a drag must therefore come from the button event seen earlier.
SDL_Event mouseMotion(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

// SDL gives finger positions as fractions of the window, 0 to 1, not pixels. The touchId of 1
// stands for a real touch device, as opposed to SDL_MOUSE_TOUCHID.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// Shares its default pad id, 3, with padButton, so a test that mixes the two drives a single pad;
// the unplug test removes that same id. Raw values run from -32768 to 32767.
SDL_Event padAxis(SDL_GameControllerAxis axis, Sint16 value, SDL_JoystickID pad = 3) {
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.which = pad;
    e.caxis.axis = static_cast<Uint8>(axis);
    e.caxis.value = value;
    return e;
}

SDL_Event padButton(SDL_GameControllerButton button, bool down, SDL_JoystickID pad = 3) {
    SDL_Event e{};
    e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
    e.cbutton.which = pad;
    e.cbutton.button = static_cast<Uint8>(button);
    e.cbutton.state = down ? SDL_PRESSED : SDL_RELEASED;
    return e;
}

// For a size change data1 and data2 are the new width and height; a focus event leaves them at
// zero.
SDL_Event windowEvent(Uint8 event, int data1 = 0, int data2 = 0) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    e.window.data1 = data1;
    e.window.data2 = data2;
    return e;
}

// One frame as the world runs it: the state forgets last frame's edges, then the events apply.
class SdlInputTest : public ::testing::Test {
protected:
    // The order matters: beginFrame after pump would wipe the edges the test is about to read.
    // handleEvent is not given the state, so what it gathers reaches `state` when pump runs.
    // Called without events it is a frame in which nothing new happened, which is how the tests
    // check that edges expire.
    void frame(std::vector<SDL_Event> events = {}) {
        state.beginFrame();
        for (const SDL_Event& e : events) input.handleEvent(&e);
        input.pump(state);
    }
    glm::vec2 axes() const { return {state.getAxis("Horizontal"), state.getAxis("Vertical")}; }

    // Google Test builds a new fixture for each test, so no held key or touch leaks from one test
    // into the next.
    InputState state;
    SdlInput input;
};

// Several scancodes may share one key: keypad Enter reads as Return and keypad 5 as Digit5. The
// cases run on one state, and each releases its key before the next begins.
TEST_F(SdlInputTest, KeysHaveHeldDownAndUpEdges) {
    const struct {
        SDL_Scancode code;
        Key key;
    } cases[] = {
        {SDL_SCANCODE_SPACE, Key::Space},
        {SDL_SCANCODE_Z, Key::Z},
        {SDL_SCANCODE_X, Key::X},
        {SDL_SCANCODE_C, Key::C},
        {SDL_SCANCODE_ESCAPE, Key::Escape},
        {SDL_SCANCODE_RETURN, Key::Return},
        {SDL_SCANCODE_KP_ENTER, Key::Return},
        {SDL_SCANCODE_F11, Key::F11},
        {SDL_SCANCODE_F12, Key::F12},
        {SDL_SCANCODE_BACKSPACE, Key::Backspace},
        {SDL_SCANCODE_TAB, Key::Tab},
        {SDL_SCANCODE_P, Key::P},
        {SDL_SCANCODE_1, Key::Digit1},
        {SDL_SCANCODE_9, Key::Digit9},
        {SDL_SCANCODE_0, Key::Digit0},
        {SDL_SCANCODE_KP_5, Key::Digit5},
        {SDL_SCANCODE_W, Key::W},
        {SDL_SCANCODE_LEFT, Key::Left},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(SDL_GetScancodeName(c.code));
        frame({keyEvent(c.code, true)});
        EXPECT_TRUE(state.getKey(c.key));
        EXPECT_TRUE(state.getKeyDown(c.key));
        // With no event the key stays held, but its down edge belongs to the frame before.
        frame();
        EXPECT_TRUE(state.getKey(c.key));
        EXPECT_FALSE(state.getKeyDown(c.key));
        frame({keyEvent(c.code, false)});
        EXPECT_FALSE(state.getKey(c.key));
        EXPECT_TRUE(state.getKeyUp(c.key));
        frame();
        EXPECT_FALSE(state.getKeyUp(c.key));
    }
}

// Edges are recorded apart from the held state: after a press and release in one frame both edges
// show although the key is no longer held. A press flagged as a repeat sets just the repeat mark,
// which lasts one frame and leaves the key held.
TEST_F(SdlInputTest, TapWithinOneFrameShowsBothEdgesAndRepeatsAreNotNewPresses) {
    frame({keyEvent(SDL_SCANCODE_C, true), keyEvent(SDL_SCANCODE_C, false)});
    EXPECT_TRUE(state.getKeyDown(Key::C));
    EXPECT_TRUE(state.getKeyUp(Key::C));
    EXPECT_FALSE(state.getKey(Key::C));

    frame({keyEvent(SDL_SCANCODE_BACKSPACE, true)});
    frame({keyEvent(SDL_SCANCODE_BACKSPACE, true, true)});
    EXPECT_FALSE(state.getKeyDown(Key::Backspace));
    EXPECT_TRUE(state.getKeyRepeat(Key::Backspace));
    frame();
    EXPECT_FALSE(state.getKeyRepeat(Key::Backspace));
    EXPECT_TRUE(state.getKey(Key::Backspace));

    // Keys the game has no use for change nothing.
    frame({keyEvent(SDL_SCANCODE_F5, true)});
    // Backspace is still held here, yet it passes too, since its down edge expired frames ago.
    for (int k = 0; k < static_cast<int>(Key::Count); ++k) EXPECT_FALSE(state.getKeyDown(static_cast<Key>(k)));
}

// Opposite directions cancel to 0, while two keys for the same direction still give -1 and not -2.
// A diagonal is (1, 1): it is not scaled to unit length, so a reader that needs a constant speed
// has to do that itself.
TEST_F(SdlInputTest, ArrowKeysAndWasdDriveTheAxes) {
    const struct {
        std::vector<SDL_Scancode> held;
        glm::vec2 expected;
    } cases[] = {
        {{SDL_SCANCODE_RIGHT}, {1, 0}},
        {{SDL_SCANCODE_A}, {-1, 0}},
        {{SDL_SCANCODE_UP}, {0, 1}},
        {{SDL_SCANCODE_S}, {0, -1}},
        {{SDL_SCANCODE_W, SDL_SCANCODE_D}, {1, 1}},
        {{SDL_SCANCODE_LEFT, SDL_SCANCODE_RIGHT}, {0, 0}},
        {{SDL_SCANCODE_LEFT, SDL_SCANCODE_A}, {-1, 0}},
    };
    for (const auto& c : cases) {
        std::vector<SDL_Event> down, up;
        for (SDL_Scancode k : c.held) {
            down.push_back(keyEvent(k, true));
            up.push_back(keyEvent(k, false));
        }
        // Both keys of a case arrive in the same frame, so the axes are read with the whole set
        // held.
        frame(down);
        EXPECT_EQ(axes(), c.expected);
        frame(up);
        EXPECT_EQ(axes(), glm::vec2(0.0f));
    }
}

// Writing 0 each frame just because no key is held would erase the 0.5 before anyone read it. The
// axes may go back to 0 when a key is released, as the test above expects, but not on every idle
// frame.
TEST_F(SdlInputTest, AxesWrittenByOthersAreLeftAloneWhileNoKeyIsHeld) {
    frame();
    state.setAxis("Horizontal", 0.5f);  // e.g. an automation script moving the stick
    frame();
    EXPECT_EQ(state.getAxis("Horizontal"), 0.5f);
}

// The check is for exact zero, since any small remainder would count as a pushed stick. The dead
// zone has to hold for both axes together: (5400, 5400) is about 7637 from the centre, 0.23 of
// full travel, and still counts as rest.
TEST(StickFromRaw, InsideTheDeadZoneIsExactlyZero) {
    const struct { Sint16 x, y; } resting[] = {{0, 0}, {7000, 0}, {0, -7000}, {-5000, 5000}, {5400, 5400}, {-1, 1}};
    for (const auto& r : resting) {
        const StickAxes a = stickFromRaw(r.x, r.y);
        EXPECT_EQ(a.horizontal, 0.0f) << r.x << "," << r.y;
        EXPECT_EQ(a.vertical, 0.0f) << r.x << "," << r.y;
    }
}

// The raw range is lopsided: -32768 / 32767 is about -1.00003, which EXPECT_FLOAT_EQ would reject,
// so the result has to be held to -1. SDL's vertical axis grows downwards, hence raw -32768
// becomes +1.
TEST(StickFromRaw, FullTravelIsOneAndUpIsPositive) {
    const struct {
        Sint16 x, y;
        float h, v;
    } cases[] = {
        {32767, 0, 1, 0},
        {-32768, 0, -1, 0},
        {0, -32768, 0, 1},
        {0, 32767, 0, -1},
    };
    for (const auto& c : cases) {
        const StickAxes a = stickFromRaw(c.x, c.y);
        EXPECT_FLOAT_EQ(a.horizontal, c.h);
        EXPECT_FLOAT_EQ(a.vertical, c.v);
    }
    // Just past the dead zone the value starts near 0, not with a jump to the dead zone's size.
    const StickAxes edge = stickFromRaw(static_cast<Sint16>(32767 * (SdlInput::kStickDeadZone + 0.01f)), 0);
    EXPECT_GT(edge.horizontal, 0.0f);
    EXPECT_LT(edge.horizontal, 0.05f);
}

// Keys and stick are remembered separately, and the stick has priority while it is outside its
// dead zone. The Left key is pressed once and gets no further event, yet it must take effect again
// as soon as the stick rests.
TEST_F(SdlInputTest, PadStickWinsOverKeysAndRestsAtExactlyZero) {
    frame({keyEvent(SDL_SCANCODE_LEFT, true), padAxis(SDL_CONTROLLER_AXIS_LEFTX, 32767)});
    EXPECT_FLOAT_EQ(state.getAxis("Horizontal"), 1.0f);
    // An axis event alone is enough for the pad to count as connected; no "device added" event
    // came first.
    EXPECT_TRUE(state.padConnected());

    // Let go of the stick (a drifting rest inside the dead zone): the held key speaks again.
    frame({padAxis(SDL_CONTROLLER_AXIS_LEFTX, 3000)});
    // 3000 of 32767 is about 0.09 of the travel, well inside the dead zone.
    EXPECT_EQ(state.getAxis("Horizontal"), -1.0f);
    frame({keyEvent(SDL_SCANCODE_LEFT, false)});
    EXPECT_EQ(state.getAxis("Horizontal"), 0.0f);
    EXPECT_EQ(state.getAxis("Vertical"), 0.0f);

    // With the Left key up, a stick pushed straight up must leave the horizontal axis at exactly
    // zero.
    frame({padAxis(SDL_CONTROLLER_AXIS_LEFTX, 0), padAxis(SDL_CONTROLLER_AXIS_LEFTY, -32768)});
    EXPECT_EQ(state.getAxis("Horizontal"), 0.0f);
    EXPECT_FLOAT_EQ(state.getAxis("Vertical"), 1.0f);
}

// Three sources compete here: the D key asks for (1, 0), the pad for (0, -1) and the on-screen
// stick for (-0.25, 0.5). The last one hides the others without erasing them.
TEST_F(SdlInputTest, OnScreenStickWinsWhileHeld) {
    frame({keyEvent(SDL_SCANCODE_D, true), padAxis(SDL_CONTROLLER_AXIS_LEFTY, 32767)});
    state.holdStick({-0.25f, 0.5f});
    frame();
    EXPECT_EQ(axes(), glm::vec2(-0.25f, 0.5f));
    // No frame runs between the release and the reads, so letting go must uncover the pad's values
    // at once. Horizontal is 0 and not D's 1, because a pushed pad stick decides both axes, not
    // just the one it moves.
    state.releaseStick();
    EXPECT_FLOAT_EQ(state.getAxis("Horizontal"), 0.0f);  // the pad's stick is pushed: it wins
    EXPECT_FLOAT_EQ(state.getAxis("Vertical"), -1.0f);
}

// One pad button feeds two readers, the action and a keyboard key, so code that asks for the key
// also works with a pad. Both must show the same edges in the same frames.
TEST_F(SdlInputTest, PadButtonsMapToActionsAndTheMatchKeys) {
    const struct {
        SDL_GameControllerButton button;
        PadButton action;
        Key key;
    } cases[] = {
        {SDL_CONTROLLER_BUTTON_A, PadButton::Pass, Key::Z},
        {SDL_CONTROLLER_BUTTON_B, PadButton::Shoot, Key::X},
        {SDL_CONTROLLER_BUTTON_X, PadButton::Dunk, Key::C},
        {SDL_CONTROLLER_BUTTON_Y, PadButton::Block, Key::Space},
        {SDL_CONTROLLER_BUTTON_START, PadButton::Pause, Key::P},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.action));
        frame({padButton(c.button, true)});
        EXPECT_TRUE(state.getPadButton(c.action));
        EXPECT_TRUE(state.getPadButtonDown(c.action));
        EXPECT_TRUE(state.getKeyDown(c.key));
        frame({padButton(c.button, false)});
        EXPECT_FALSE(state.getPadButton(c.action));
        EXPECT_TRUE(state.getPadButtonUp(c.action));
        EXPECT_TRUE(state.getKeyUp(c.key));
        EXPECT_FALSE(state.getKey(c.key));
    }
}

// A key stays held until its last source lets go. Here the pad releases first: no up edge may
// appear while the keyboard still holds Z, and the edge comes when the keyboard releases it.
TEST_F(SdlInputTest, KeyboardAndPadHoldingTheSameKeyReleaseIndependently) {
    frame({keyEvent(SDL_SCANCODE_Z, true), padButton(SDL_CONTROLLER_BUTTON_A, true)});
    frame({padButton(SDL_CONTROLLER_BUTTON_A, false)});
    EXPECT_TRUE(state.getKey(Key::Z));
    EXPECT_FALSE(state.getKeyUp(Key::Z));
    frame({keyEvent(SDL_SCANCODE_Z, false)});
    EXPECT_TRUE(state.getKeyUp(Key::Z));
}

// The pad's direction buttons give full steps like the arrows, so left and up together are (-1,
// 1), again not scaled to unit length.
TEST_F(SdlInputTest, DPadActsLikeArrowKeys) {
    frame({padButton(SDL_CONTROLLER_BUTTON_DPAD_LEFT, true), padButton(SDL_CONTROLLER_BUTTON_DPAD_UP, true)});
    EXPECT_EQ(axes(), glm::vec2(-1, 1));
    frame({padButton(SDL_CONTROLLER_BUTTON_DPAD_LEFT, false), padButton(SDL_CONTROLLER_BUTTON_DPAD_UP, false)});
    EXPECT_EQ(axes(), glm::vec2(0, 0));
}

// Removal acts as if everything on the pad had been released: the mapped key gets its up edge, so
// code waiting for that edge is not left hanging, and the stick's last value of -1 is dropped.
TEST_F(SdlInputTest, UnpluggedPadLetsGoOfEverything) {
    frame({padButton(SDL_CONTROLLER_BUTTON_B, true), padAxis(SDL_CONTROLLER_AXIS_LEFTX, -32768)});
    ASSERT_TRUE(state.getKey(Key::X));
    SDL_Event removed{};
    removed.type = SDL_CONTROLLERDEVICEREMOVED;
    // For a removed device SDL's `which` is the instance id, the same number the button and axis
    // events carry. For an added device it is a device index instead.
    removed.cdevice.which = 3;
    frame({removed});
    EXPECT_FALSE(state.getPadButton(PadButton::Shoot));
    EXPECT_TRUE(state.getKeyUp(Key::X));
    EXPECT_EQ(state.getAxis("Horizontal"), 0.0f);
    EXPECT_FALSE(state.padConnected());

    // A "device added" with no game pad layer running is ignored, not a crash.
    SDL_Event added{};
    added.type = SDL_CONTROLLERDEVICEADDED;
    added.cdevice.which = 0;
    frame({added});
    EXPECT_EQ(input.padCount(), 0);
}

// Lists the phases in the order of the touches, so one comparison checks both how many touches
// there are and what each is doing.
std::vector<Touch::Phase> phases(const InputState& s) {
    std::vector<Touch::Phase> out;
    for (const Touch& t : s.touches()) out.push_back(t.phase);
    return out;
}

// A touch that ended stays in the list for the frame of its release, so readers can see the Ended
// phase, and is gone in the next. Between Began and Ended it reads Moved or Stationary, depending
// on whether a move came in that frame.
TEST_F(SdlInputTest, MouseIsTouchZeroWithPhases) {
    frame({mouseButton(true, 100, 200)});
    ASSERT_EQ(state.touches().size(), 1u);
    EXPECT_EQ(state.touches()[0].id, 0);
    EXPECT_EQ(state.touches()[0].phase, Touch::Began);
    EXPECT_EQ(state.touches()[0].screenPos, glm::vec2(100, 200));
    frame();
    EXPECT_EQ(phases(state), std::vector<Touch::Phase>{Touch::Stationary});
    frame({mouseMotion(110, 190)});
    EXPECT_EQ(phases(state), std::vector<Touch::Phase>{Touch::Moved});
    EXPECT_EQ(state.touches()[0].screenPos, glm::vec2(110, 190));
    // No motion event leads up to this point, so the final position has to come from the release
    // event itself.
    frame({mouseButton(false, 120, 180)});
    EXPECT_EQ(phases(state), std::vector<Touch::Phase>{Touch::Ended});
    EXPECT_EQ(state.touches()[0].screenPos, glm::vec2(120, 180));
    frame();
    EXPECT_TRUE(state.touches().empty());

    // Hovering is not touching, but the pointer position is known.
    frame({mouseMotion(5, 6)});
    EXPECT_TRUE(state.touches().empty());
    EXPECT_EQ(state.mousePosition(), glm::vec2(5, 6));
}

// A touch has a single phase per frame, so press and release cannot both show at once as they do
// for keys. Began is reported first and Ended is held back for the next frame; otherwise code that
// waits for Began would miss the click.
TEST_F(SdlInputTest, QuickClickIsNotLost) {
    frame({mouseButton(true, 10, 10), mouseButton(false, 10, 10)});
    EXPECT_EQ(phases(state), std::vector<Touch::Phase>{Touch::Began});
    frame();
    EXPECT_EQ(phases(state), std::vector<Touch::Phase>{Touch::Ended});
    frame();
    EXPECT_TRUE(state.touches().empty());
}

// SDL can report one finger as a mouse too, and one mouse as a finger. Both kinds of copy are
// marked by a special id and have to be dropped, or a single press would count as two touches.
TEST_F(SdlInputTest, OtherButtonsAndSdlsMouseCopiesOfFingersAreNotTouches) {
    frame({mouseButton(true, 1, 1, SDL_BUTTON_RIGHT), mouseButton(true, 1, 1, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID)});
    EXPECT_TRUE(state.touches().empty());
    SDL_Event copy = finger(SDL_FINGERDOWN, 1, 0.5f, 0.5f);
    copy.tfinger.touchId = SDL_MOUSE_TOUCHID;
    frame({copy});
    EXPECT_TRUE(state.touches().empty());
}

// The fractions are scaled by the window size, so that must be known first: (0.5, 0.25) of 800 by
// 600 is (400, 150), and (0.1, 0.9) is (80, 540). Finger ids must not be 0, which belongs to the
// mouse.
TEST_F(SdlInputTest, FingersAreTouchesInWindowPixels) {
    frame({windowEvent(SDL_WINDOWEVENT_SIZE_CHANGED, 800, 600)});
    EXPECT_EQ(state.windowSize(), glm::ivec2(800, 600));
    frame({finger(SDL_FINGERDOWN, 77, 0.5f, 0.25f), finger(SDL_FINGERDOWN, 78, 0.1f, 0.9f)});
    ASSERT_EQ(state.touches().size(), 2u);
    // Copied by value, because later frames change the list and b's id is compared again below.
    const Touch a = state.touches()[0];
    const Touch b = state.touches()[1];
    EXPECT_NE(a.id, 0);
    EXPECT_NE(a.id, b.id);
    EXPECT_EQ(a.screenPos, glm::vec2(400, 150));
    EXPECT_EQ(b.screenPos, glm::vec2(80, 540));

    // The move of finger 78 arrives before the lift of 77, but the list keeps the order in which
    // the touches began.
    frame({finger(SDL_FINGERMOTION, 78, 0.2f, 0.9f), finger(SDL_FINGERUP, 77, 0.5f, 0.25f)});
    ASSERT_EQ(state.touches().size(), 2u);
    EXPECT_EQ(state.touches()[0].phase, Touch::Ended);
    EXPECT_EQ(state.touches()[1].phase, Touch::Moved);
    EXPECT_EQ(state.touches()[1].id, b.id);
    // Once the ended touch is removed, finger 78 shifts to index 0. A touch has to be followed by
    // its id, not by its index.
    frame();
    ASSERT_EQ(state.touches().size(), 1u);
    EXPECT_EQ(state.touches()[0].phase, Touch::Stationary);
}

// Held keys get an ordinary up edge, but the touch ends as Canceled rather than Ended, so a reader
// can tell an interrupted press from a completed one. The focus flag itself lasts a single frame.
TEST_F(SdlInputTest, FocusLossPausesAndLetsGoOfEverything) {
    frame({keyEvent(SDL_SCANCODE_X, true), mouseButton(true, 3, 4), padButton(SDL_CONTROLLER_BUTTON_A, true)});
    frame({windowEvent(SDL_WINDOWEVENT_FOCUS_LOST)});
    EXPECT_TRUE(state.focusLost());
    EXPECT_FALSE(state.getKey(Key::X));
    EXPECT_TRUE(state.getKeyUp(Key::X));
    EXPECT_FALSE(state.getPadButton(PadButton::Pass));
    EXPECT_EQ(phases(state), std::vector<Touch::Phase>{Touch::Canceled});
    frame();
    EXPECT_FALSE(state.focusLost());
    EXPECT_TRUE(state.touches().empty());
    // The key's own up event, arriving late, changes nothing more.
    frame({keyEvent(SDL_SCANCODE_X, false)});
    EXPECT_FALSE(state.getKeyUp(Key::X));
}

// Pieces of text that arrive in one frame are joined in order of arrival. The text is UTF-8, so
// one character may take several bytes, three in this case.
TEST_F(SdlInputTest, TypedTextIsThisFramesOnly) {
    SDL_Event a{}, b{};
    a.type = b.type = SDL_TEXTINPUT;
    std::strcpy(a.text.text, "Li ");
    std::strcpy(b.text.text, "\xe6\x98\x8e");  // 明
    frame({a, b});
    EXPECT_EQ(state.typedText(), "Li \xe6\x98\x8e");
    frame();
    EXPECT_EQ(state.typedText(), "");
}

// One zero side is enough for the size to be refused. The previous size stays in force, and the
// refusal is logged once.
TEST(InputState, RefusesAnEmptyWindowSize) {
    InputState state;
    state.setWindowSize({1280, 720});
    LogCapture log;
    state.setWindowSize({0, 720});
    EXPECT_EQ(state.windowSize(), glm::ivec2(1280, 720));
    EXPECT_EQ(log.count("window size"), 1);
}

// Here the world drives both systems and not the fixture. The event comes in through the listener
// before the tick, and its edge must still be readable after that tick has finished, then vanish
// with the next one.
TEST(SdlInputWorld, EdgesLastTheWholeFrameTheyHappenIn) {
    World world;
    InputState& state = world.addSystem(std::make_unique<InputState>());
    SdlInput& input = world.addSystem(std::make_unique<SdlInput>());
    auto listener = input.listener();
    const SDL_Event down = keyEvent(SDL_SCANCODE_SPACE, true);
    listener(&down);
    world.tick(0.016f);
    EXPECT_TRUE(state.getKeyDown(Key::Space));
    world.tick(0.016f);
    EXPECT_FALSE(state.getKeyDown(Key::Space));
    EXPECT_TRUE(state.getKey(Key::Space));
}

// The listener may stay registered with the window after the input is gone, so it must not reach
// into the destroyed object. The inner scope destroys the input before the listener is called; a
// null event has to be tolerated as well. Getting to the end is the pass.
TEST(SdlInputWorld, ListenerOutlivingTheInputIsHarmless) {
    std::function<void(const void*)> listener;
    {
        SdlInput input;
        listener = input.listener();
    }
    const SDL_Event e = keyEvent(SDL_SCANCODE_Z, true);
    listener(&e);
    listener(nullptr);
    SUCCEED();
}

}  // namespace
