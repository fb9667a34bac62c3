#pragma once
// Runs an automation script (see script_parser.h) inside the game's own frame loop.
//
// It is an engine system: add it after InputState, so that in each frame's input step it runs
// after the state has forgotten last frame's key edges and before the game reads them. Each frame
// it carries on with the command in progress and then runs the commands that follow, until one
// needs frames to pass: waits, key presses and holds, the stick, a wait_for that is not met yet,
// and a click (one frame, so that what the click set off is built before the next line looks), and
// a screenshot (one frame, so that the next line is not in the picture). Checks, stored values and
// log lines take no time.
//
// When the script ends (or says `quit`), or a check fails, it asks the world to quit; the app
// then closes in order and takes its exit code from here.
#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/script_parser.h"
#include "engine/core/engine_system.h"
#include "engine/input/input_state.h"

namespace engine {
class GameObject;
class SettingsStore;
class UiEventSystem;
class World;
}  // namespace engine

struct ScriptEnvironment {
    engine::SettingsStore* store = nullptr;  // the profile's store; it outlives the world
    std::filesystem::path dataDir;           // check_file looks here
    std::filesystem::path shotsDir;          // relative screenshot names go here
};

class ScriptRunner : public engine::EngineSystem {
public:
    enum class Status { Running, Passed, Failed };

    ScriptRunner(Script script, ScriptEnvironment environment);
    ~ScriptRunner() override;

    void input(engine::World& world) override;

    Status status() const { return status_; }
    // "FILE:LINE: check failed: ..." once a command failed.
    const std::string& failure() const { return failure_; }
    // For the end of the run: 0 when the script passed; 1 when it failed or the game stopped
    // before the script's end (which is then reported as the failure).
    int finish();

private:
    enum class Step { Done, Yield, Fail };

    Step advance(engine::World& world, const ScriptCommand& c);
    Step begin(engine::World& world, const ScriptCommand& c);
    Step waitFor(engine::World& world, const ScriptCommand& c);
    Step click(engine::World& world, const ScriptCommand& c);
    Step press(engine::World& world, const ScriptCommand& c);
    Step holdStick(engine::World& world, const ScriptCommand& c);
    Step checkStored(const ScriptCommand& c);
    Step checkLabel(engine::World& world, const ScriptCommand& c);
    Step checkPresence(engine::World& world, const ScriptCommand& c);
    Step checkFile(const ScriptCommand& c);
    Step screenshot(engine::World& world, const ScriptCommand& c);
    void setStored(const ScriptCommand& c);
    void releaseHeld(engine::InputState& input);
    void publishDirectionAxes(engine::InputState& input);
    void pass(engine::World& world);
    Step fail(const ScriptCommand& c, const std::string& message);
    // Logs the screenshots taken since the last frame; false (the script failed) when one could
    // not be written.
    bool collectShots();
    std::string where(const ScriptCommand& c) const;
    engine::InputState* inputOf(engine::World& world, const ScriptCommand& c);

    Script script_;
    ScriptEnvironment env_;
    Status status_ = Status::Running;
    std::string failure_;
    size_t next_ = 0;              // the command in progress (or next to start)
    bool started_ = false;         // it has begun
    std::int64_t framesLeft_ = 0;  // frames to let pass before it is done
    std::int64_t waited_ = 0;      // frames a wait_for has waited
    // What the command in progress lets go of once its frames have passed.
    enum class Release { None, Key, Stick } release_ = Release::None;
    engine::Key releaseKey_ = engine::Key::Count;
    std::array<bool, static_cast<size_t>(engine::Key::Count)> held_{};  // keys this script holds
    glm::vec2 lastAxes_{0.0f};
    // Clicks go through the world's UI event system when it has one (in a window); headless
    // runs click through this one, which never reads touches.
    std::unique_ptr<engine::UiEventSystem> ownUi_;
    // Screenshots asked of the renderer, oldest first, until their outcome is collected.
    struct PendingShot {
        std::string file;
        size_t command = 0;  // index of the screenshot command
        bool taken = false;
        bool written = false;
    };
    std::vector<std::shared_ptr<PendingShot>> shots_;
    std::shared_ptr<PendingShot> waitingShot_;  // the one the screenshot in progress waits for
};
