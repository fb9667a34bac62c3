/*
 * Plays a parsed script against the running game, one command after another, spread over frames.
 * Each call of input() carries on with the current command: advance() starts it once through
 * begin(), then keeps it until its frames, its wait or its release are over. A command that yields
 * is resumed at the next call, while a finished one lets the next start in the same call. The
 * first failure records its message, lets go of held input and asks the game to quit. Once the
 * game has stopped, finish() turns the outcome into the exit code.
 */
#include "app/script_runner.h"

#include <cmath>
#include <system_error>
#include <variant>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/image/png_file.h"
#include "engine/input/key_names.h"
#include "engine/render/renderer.h"
#include "engine/storage/settings_store.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/text_mesh.h"
#include "engine/ui/ui_collider.h"
#include "engine/ui/ui_event_system.h"

namespace {

using engine::GameObject;
using engine::Key;
using engine::Transform;
using engine::World;

std::string quoted(const std::string& s) { return "\"" + s + "\""; }

GameObject* findByNameBelow(Transform& t, const std::string& name) {
    if (t.gameObject().name() == name) return &t.gameObject();
    for (Transform* child : t.children()) {
        if (GameObject* found = findByNameBelow(*child, name)) return found;
    }
    return nullptr;
}

// Like World::find, but inactive objects count too: it tells "inactive" from "not there".
GameObject* findEvenInactive(const World& world, const std::string& path) {
    const size_t slash = path.find('/');
    for (GameObject* root : world.rootObjects()) {
        if (root->destroying()) continue;
        // A bare name is looked for at any depth. A path such as "HUD/PauseButton" needs a root
        // called HUD, whose transform then resolves "PauseButton"; if that fails, a later root of
        // the same name gets its turn.
        if (slash == std::string::npos) {
            if (GameObject* found = findByNameBelow(root->transform(), path)) return found;
        } else if (root->name() == path.substr(0, slash)) {
            if (Transform* t = root->transform().find(path.substr(slash + 1))) return &t->gameObject();
        }
    }
    return nullptr;
}

// Why the object at `path` is not there to be seen or used.
std::string absence(const World& world, const std::string& path) {
    // Meant for use right after World::find has found nothing: an active object would be called
    // inactive too.
    return findEvenInactive(world, path) ? quoted(path) + " is inactive" : "there is no object at " + quoted(path);
}

// Why a person could not click `object`; empty when they could.
std::string clickBlocker(GameObject& object, const std::string& path) {
    bool clickable = false;
    for (engine::UiCollider* box : object.getComponents<engine::UiCollider>()) clickable |= box->enabled();
    if (!clickable) return quoted(path) + " cannot be clicked: it has no enabled UiCollider";
    for (engine::Button* b : object.getComponents<engine::Button>()) {
        // A Button whose component is off is passed over; only one that is on with isEnabled false
        // blocks the click. An object without a Button passes.
        if (b->enabled() && !b->isEnabled) return "the Button on " + quoted(path) + " is disabled";
    }
    return "";
}

// Whatever is neither int nor float is called a string, so a further kind of SettingValue would
// need its own branch.
const char* typeName(const engine::SettingValue& v) {
    if (std::holds_alternative<std::int32_t>(v)) return "an int";
    if (std::holds_alternative<float>(v)) return "a float";
    return "a string";
}

// `b` is the expected value and sets the scale: 1000 accepts a difference of 0.01, while expected
// values from -1 to 1 accept 0.00001.
bool sameFloat(float a, float b) { return std::fabs(a - b) <= 1e-5f * std::max(1.0f, std::fabs(b)); }

// 600 frames become "10.000000"; the zeros after the point go first, then the point itself, which
// leaves "10 s". 90 frames give "1.5 s".
std::string secondsText(std::int64_t frames) {
    const double s = static_cast<double>(frames) / kScriptFramesPerSecond;
    std::string t = std::to_string(s);
    t.erase(t.find_last_not_of('0') + 1);
    if (!t.empty() && t.back() == '.') t.pop_back();
    return t + " s";
}

}  // namespace

ScriptRunner::ScriptRunner(Script script, ScriptEnvironment environment)
    : script_(std::move(script)), env_(std::move(environment)), ownUi_(std::make_unique<engine::UiEventSystem>()) {}

ScriptRunner::~ScriptRunner() = default;

std::string ScriptRunner::where(const ScriptCommand& c) const {
    return script_.fileName + ":" + std::to_string(c.line);
}

// Several checks in a row run in one call and see the same frame. After a pass or a failure
// further calls do nothing.
void ScriptRunner::input(World& world) {
    if (status_ != Status::Running) return;
    const auto& commands = script_.commands;
    const auto stop = [&] {
        if (auto* in = world.system<engine::InputState>()) releaseHeld(*in);
        world.requestQuit();
    };
    // Comes before the commands, so a picture that could not be written fails at its own line
    // before anything later runs.
    if (!collectShots()) return stop();
    // The status is tested too, because `quit` passes the script from inside advance() and
    // commands after it must not run.
    while (next_ < commands.size() && status_ == Status::Running) {
        const Step step = advance(world, commands[next_]);
        if (step == Step::Fail) return stop();
        if (step == Step::Yield) break;
        ++next_;
        started_ = false;
    }
    // The last screenshots are written before the script counts as passed.
    if (next_ >= commands.size() && status_ == Status::Running && shots_.empty()) pass(world);
    // After the commands, so that a key pressed or released in this call already counts in the
    // axes.
    if (auto* in = world.system<engine::InputState>()) publishDirectionAxes(*in);
}

// Done means the next command may start at once, Yield that a frame must pass first. `frames 2`
// yields twice and is done at the third call, where the next command starts. `key Z` yields once
// with the key down and once after letting go.
ScriptRunner::Step ScriptRunner::advance(World& world, const ScriptCommand& c) {
    if (!started_) {
        started_ = true;
        framesLeft_ = 0;
        waited_ = 0;
        release_ = Release::None;
        engine::logInfo("script " + where(c) + ": " + (c.op == ScriptOp::Log ? c.target : c.source));
        // Done from begin() means only that the command has started; the code below decides when
        // it is over.
        if (begin(world, c) == Step::Fail) return Step::Fail;
    }
    if (c.op == ScriptOp::WaitFor) return waitFor(world, c);
    if (c.op == ScriptOp::Screenshot) return screenshot(world, c);
    // Stopping waits for the screenshots still to be written.
    if (c.op == ScriptOp::Quit) {
        if (!shots_.empty()) return Step::Yield;
        pass(world);
        return Step::Done;
    }
    if (framesLeft_ > 0) {
        --framesLeft_;
        return Step::Yield;
    }
    if (release_ != Release::None) {
        // Let go, and give the game a frame to see the release.
        if (auto* in = world.system<engine::InputState>()) {
            if (release_ == Release::Key) {
                in->setKey(releaseKey_, false);
                held_[static_cast<size_t>(releaseKey_)] = false;
            } else {
                in->releaseStick();
            }
        }
        release_ = Release::None;
        return Step::Yield;
    }
    return Step::Done;
}

// Does the part of a command that happens once. Commands that last leave their time in framesLeft_
// and what to let go in release_, which advance() has cleared just before.
ScriptRunner::Step ScriptRunner::begin(World& world, const ScriptCommand& c) {
    switch (c.op) {
        case ScriptOp::Wait:
        case ScriptOp::Frames: framesLeft_ = c.frames; return Step::Done;
        case ScriptOp::WaitFor: return Step::Done;
        case ScriptOp::Click: return click(world, c);
        case ScriptOp::Open:
            if (!world.hasResource(c.target)) return fail(c, "there is no resource " + quoted(c.target));
            world.instantiate(c.target);
            return Step::Done;
        case ScriptOp::Key:
        case ScriptOp::Hold: return press(world, c);
        case ScriptOp::Stick: return holdStick(world, c);
        case ScriptOp::SetInt:
        case ScriptOp::SetFloat:
        case ScriptOp::SetString:
            // setStored() uses the store without a test, so this one must come first.
            if (!env_.store) return fail(c, "there is no settings store");
            setStored(c);
            return Step::Done;
        case ScriptOp::CheckInt:
        case ScriptOp::CheckFloat:
        case ScriptOp::CheckString: return checkStored(c);
        case ScriptOp::CheckLabel: return checkLabel(world, c);
        case ScriptOp::CheckVisible:
        case ScriptOp::CheckHidden: return checkPresence(world, c);
        case ScriptOp::CheckFile: return checkFile(c);
        case ScriptOp::Screenshot: return Step::Done;  // taken in advance(): it may wait for a frame to be drawn
        case ScriptOp::Log: return Step::Done;
        case ScriptOp::Quit: return Step::Done;  // in advance(): it waits for pending screenshots
    }
    return Step::Done;
}

// Looks before it counts, so an object already there costs no frame and a timeout of 0 fails at
// the first look.
ScriptRunner::Step ScriptRunner::waitFor(World& world, const ScriptCommand& c) {
    if (world.find(c.target)) return Step::Done;
    if (waited_ >= c.frames) {
        return fail(c, quoted(c.target) + " did not appear within " + secondsText(c.frames) + " (" +
                           absence(world, c.target) + ")");
    }
    ++waited_;
    return Step::Yield;
}

ScriptRunner::Step ScriptRunner::click(World& world, const ScriptCommand& c) {
    GameObject* object = world.find(c.target);
    if (!object) return fail(c, "cannot click: " + absence(world, c.target));
    if (const std::string why = clickBlocker(*object, c.target); !why.empty()) return fail(c, why);
    engine::UiEventSystem* ui = world.system<engine::UiEventSystem>();
    // The runner's own event system stands in when the world has none.
    if (!ui) ui = ownUi_.get();
    if (!ui->click(*object)) return fail(c, "the click on " + quoted(c.target) + " was refused");
    framesLeft_ = 1;
    return Step::Done;
}

// On null the failure is already recorded, so the callers only return Step::Fail.
engine::InputState* ScriptRunner::inputOf(World& world, const ScriptCommand& c) {
    engine::InputState* in = world.system<engine::InputState>();
    if (!in) fail(c, "the game has no input state to press keys in");
    return in;
}

// Serves both `key` and `hold`: `hold D 0.5` keeps the key down for 30 frames, and advance()
// releases it at the 31st call.
ScriptRunner::Step ScriptRunner::press(World& world, const ScriptCommand& c) {
    engine::InputState* in = inputOf(world, c);
    if (!in) return Step::Fail;
    in->setKey(c.key, true);
    // held_ is the script's own record of keys that are down. releaseHeld() and
    // publishDirectionAxes() work from it, so it must change together with setKey.
    held_[static_cast<size_t>(c.key)] = true;
    framesLeft_ = c.frames;
    release_ = Release::Key;
    releaseKey_ = c.key;
    return Step::Done;
}

// The stick has no entry in held_; release_ alone remembers that it must be let go.
ScriptRunner::Step ScriptRunner::holdStick(World& world, const ScriptCommand& c) {
    engine::InputState* in = inputOf(world, c);
    if (!in) return Step::Fail;
    in->holdStick(c.stick);
    framesLeft_ = c.frames;
    release_ = Release::Stick;
    return Step::Done;
}

void ScriptRunner::setStored(const ScriptCommand& c) {
    if (c.op == ScriptOp::SetInt) env_.store->setInt(c.target, c.intValue);
    if (c.op == ScriptOp::SetFloat) env_.store->setFloat(c.target, c.floatValue);
    if (c.op == ScriptOp::SetString) env_.store->setString(c.target, c.text);
}

// The stored kind must match as well as the value: an int 3 fails `check_float KEY 3`. Floats go
// through sameFloat(), the other kinds must be equal.
ScriptRunner::Step ScriptRunner::checkStored(const ScriptCommand& c) {
    if (!env_.store) return fail(c, "there is no settings store");
    const auto& values = env_.store->values();
    const auto it = values.find(c.target);
    if (it == values.end()) return fail(c, "the key " + quoted(c.target) + " is not stored");
    const engine::SettingValue& v = it->second;
    const std::string key = "the key " + quoted(c.target);
    if (c.op == ScriptOp::CheckInt) {
        const auto* got = std::get_if<std::int32_t>(&v);
        if (!got) return fail(c, key + " holds " + typeName(v) + ", not an int");
        if (*got != c.intValue)
            return fail(c, key + " is " + std::to_string(*got) + ", expected " + std::to_string(c.intValue));
    } else if (c.op == ScriptOp::CheckFloat) {
        const auto* got = std::get_if<float>(&v);
        if (!got) return fail(c, key + " holds " + typeName(v) + ", not a float");
        if (!sameFloat(*got, c.floatValue))
            return fail(c, key + " is " + std::to_string(*got) + ", expected " + std::to_string(c.floatValue));
    } else {
        const auto* got = std::get_if<std::string>(&v);
        if (!got) return fail(c, key + " holds " + typeName(v) + ", not a string");
        if (*got != c.text) return fail(c, key + " is " + quoted(*got) + ", expected " + quoted(c.text));
    }
    return Step::Done;
}

// A Label is preferred; a TextMesh is read only on an object without one.
ScriptRunner::Step ScriptRunner::checkLabel(World& world, const ScriptCommand& c) {
    GameObject* object = world.find(c.target);
    if (!object) return fail(c, "no label to read: " + absence(world, c.target));
    const std::string* text = nullptr;
    if (auto* label = object->getComponent<engine::Label>()) {
        text = &label->text;
    } else if (auto* mesh = object->getComponent<engine::TextMesh>()) {
        text = &mesh->text;
    }
    if (!text) return fail(c, quoted(c.target) + " has no Label");
    if (*text != c.text)
        return fail(c, "the label " + quoted(c.target) + " reads " + quoted(*text) + ", expected " + quoted(c.text));
    return Step::Done;
}

// `check_hidden` passes for an inactive object and equally for a path where nothing exists.
ScriptRunner::Step ScriptRunner::checkPresence(World& world, const ScriptCommand& c) {
    const bool shown = world.find(c.target) != nullptr;
    if (c.op == ScriptOp::CheckVisible && !shown) return fail(c, absence(world, c.target));
    if (c.op == ScriptOp::CheckHidden && shown) return fail(c, quoted(c.target) + " is active");
    return Step::Done;
}

ScriptRunner::Step ScriptRunner::checkFile(const ScriptCommand& c) {
    std::error_code ec;
    const std::filesystem::path file = env_.dataDir / c.target;
    if (!std::filesystem::exists(file, ec)) return fail(c, "there is no file " + file.string());
    return Step::Done;
}

// Takes at least two calls. The first asks the renderer for this frame and yields; later ones come
// back through waitingShot_ and yield until the picture is taken. Whether it could be written is
// left to collectShots().
ScriptRunner::Step ScriptRunner::screenshot(World& world, const ScriptCommand& c) {
    engine::Renderer* renderer = world.system<engine::Renderer>();
    if (!renderer) {
        return fail(c,
                    "a screenshot needs a window and this run has none "
                    "(drop --headless; SDL_VIDEODRIVER=offscreen needs no display)");
    }
    if (world.frameCount() == 0) return fail(c, "no frame has been drawn yet (wait a frame first)");
    if (waitingShot_) {
        if (!waitingShot_->taken) return Step::Yield;
        waitingShot_.reset();
        return Step::Done;
    }
    const std::filesystem::path given(c.target);
    const std::filesystem::path file = given.is_absolute() ? given : env_.shotsDir / given;
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    if (ec) return fail(c, "cannot make the folder " + file.parent_path().string() + ": " + ec.message());
    // A presented frame cannot be read back, so the renderer hands over this frame's picture
    // before presenting it; the outcome is collected at the next frame. The script goes on only
    // then: a command after this one in the same frame (a click on "back") would otherwise be in
    // the picture. In a run that skips frames this frame is drawn for it.
    auto shot = std::make_shared<PendingShot>();
    shot->file = file.string();
    shot->command = next_;
    // The callback owns a share of the shot, so the shot stays alive until the renderer lets go of
    // the callback.
    renderer->requestFrame([shot](const engine::Image& frame) {
        // Set even if writing fails; otherwise the script would go on waiting for this picture.
        shot->taken = true;
        shot->written = !frame.empty() && engine::writePng(frame, shot->file);
    });
    shots_.push_back(shot);
    waitingShot_ = std::move(shot);
    return Step::Yield;
}

// Takes finished shots from the front, in the order they were asked for, and stops at the first
// still pending. False means a failed write, already recorded by fail().
bool ScriptRunner::collectShots() {
    while (!shots_.empty() && shots_.front()->taken) {
        const std::shared_ptr<PendingShot> shot = shots_.front();
        shots_.erase(shots_.begin());
        if (!shot->written) {
            fail(script_.commands[shot->command], "could not write the screenshot " + shot->file);
            return false;
        }
        engine::logInfo("Screenshot saved to " + shot->file);
    }
    return true;
}

// Used when the script ends, in success or failure, possibly in the middle of a `hold`, so that
// its keys do not stay down while the game shuts down.
void ScriptRunner::releaseHeld(engine::InputState& in) {
    for (size_t i = 0; i < held_.size(); ++i) {
        if (held_[i]) in.setKey(static_cast<Key>(i), false);
        held_[i] = false;
    }
    if (release_ == Release::Stick) in.releaseStick();
    release_ = Release::None;
}

// Arrow keys and WASD move the axes as the keyboard does in a window (where SdlInput does it).
void ScriptRunner::publishDirectionAxes(engine::InputState& in) {
    auto down = [&](Key a, Key b) { return held_[static_cast<size_t>(a)] || held_[static_cast<size_t>(b)]; };
    const glm::vec2 axes(float(down(Key::Right, Key::D)) - float(down(Key::Left, Key::A)),
                         float(down(Key::Up, Key::W)) - float(down(Key::Down, Key::S)));
    // While D is held, (1, 0) is written at each call. After the release the axes change to (0,
    // 0), which is written once; from then on nothing is written, and other sources can move the
    // axes.
    if (axes != glm::vec2(0.0f) || axes != lastAxes_) {
        in.setAxis("Horizontal", axes.x);
        in.setAxis("Vertical", axes.y);
    }
    lastAxes_ = axes;
}

void ScriptRunner::pass(World& world) {
    status_ = Status::Passed;
    if (auto* in = world.system<engine::InputState>()) releaseHeld(*in);
    engine::logInfo("script " + script_.fileName + ": passed (" + std::to_string(script_.commands.size()) +
                    " commands, " + std::to_string(world.frameCount()) + " frames)");
    world.requestQuit();
}

// Does not ask the game to quit: input() does that when it sees Step::Fail. Returning the step
// lets a check end with `return fail(...)`.
ScriptRunner::Step ScriptRunner::fail(const ScriptCommand& c, const std::string& message) {
    status_ = Status::Failed;
    failure_ = where(c) + ": check failed: " + message;
    engine::logError(failure_);
    return Step::Fail;
}

// Still Running here means the game closed before the script was through. If the last command was
// a `click` that ended the game, its one frame is used up and nothing is held, so the script
// passes; a `hold` cut short still has frames left and fails. `wait_for` is left out because its
// framesLeft_ is 0 even while it waits. An empty script passes, as next_ is already at the end.
int ScriptRunner::finish() {
    if (status_ == Status::Running) {
        const auto& commands = script_.commands;
        // The last command had done its part when the game closed (a click on a quit button).
        const bool lastDone = next_ + 1 == commands.size() && started_ && framesLeft_ == 0 &&
                              release_ == Release::None && commands[next_].op != ScriptOp::WaitFor;
        if (lastDone || next_ >= commands.size()) {
            status_ = Status::Passed;
            engine::logInfo("script " + script_.fileName + ": passed");
        } else {
            fail(commands[next_], "the game stopped before the script's end");
        }
    }
    return status_ == Status::Passed ? 0 : 1;
}
