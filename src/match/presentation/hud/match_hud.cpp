/*
 * Builds the match HUD as a tree of UI objects and wires it to its controllers. buildMatchHud
 * makes the root and scoreboard first, then HudmanagerScript, because the corner buttons, dunk
 * widgets, action buttons and stick bind their handlers to the manager or store their widgets in
 * it. A press runs from a Button through a small callable to a manager method; the pause button
 * reaches HudScript the same way. The widgets that other scene code needs travel back through
 * Scoreboard and ActionButtons into MatchHud as plain, non-owning pointers.
 */
#include "match/presentation/hud/match_hud.h"

#include <functional>
#include <string>

#include "content/ui_kit.h"
#include "engine/core/world.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "engine/ui/sprite.h"
#include "engine/ui/ui_collider.h"
#include "engine/ui/ui_key_navigation.h"
#include "match/presentation/hud/hud_script.h"
#include "match/presentation/hud/hudmanager_script.h"
#include "match/presentation/hud/mobile_joystick.h"
#include "match/presentation/hud/score_hud.h"
#include "match/rules/scorer_time_hud.h"

using engine::GameObject;

namespace {

const glm::vec4 kWhite = ui_kit::kWhite;
const glm::vec4 kPanel = ui_kit::kPanelColour;
const glm::vec4 kGold{1.0f, 0.85f, 0.2f, 1.0f};

using ui_kit::addLabel;
using ui_kit::addSprite;
using ui_kit::childLabel;
using ui_kit::clickable;
using ui_kit::panel;
using ui_kit::uiObject;

// A round, tinted action button with its caption.
engine::Button& roundButton(engine::World& w, const std::string& name, GameObject& parent, glm::vec2 at, float diameter,
                            glm::vec4 color, const std::string& caption, const std::string& tag = {}) {
    // Rim and caption are children of the disc, so hiding or moving the button's object takes them
    // along. The caption size is a fifth of the diameter: 230 gives 46, 170 gives 34.
    GameObject& g = uiObject(w, name, &parent, at, tag);
    addSprite(g, "HudCircle", glm::vec2(diameter), color);
    addSprite(uiObject(w, name + "Rim", &g, glm::vec2(0.0f)), "HudRing", glm::vec2(diameter), {1, 1, 1, 0.55f});
    childLabel(w, name + "Label", g, glm::vec2(0.0f), caption, static_cast<int>(diameter * 0.2f));
    return clickable(g, glm::vec2(diameter));
}

// The button acts while it is held: one handler as the finger goes down, one as it comes up.
void bindHold(engine::Button& b, const std::string& name, std::function<void()> press,
              std::function<void()> release = {}) {
    // The name is set by hand because the handlers go straight into the press and release lists
    // instead of through bind().
    b.handlerName = name;
    b.onPress.push_back(std::move(press));
    // Calling an empty std::function throws, so a button without a release handler gets no entry
    // at all.
    if (release) b.onRelease.push_back(std::move(release));
}

// Calls a handler of the HUD manager if it is still there when the button fires.
template <class F>
std::function<void()> on(HudmanagerScript& manager, F handler) {
    // The callable may outlive the manager, so it captures a Ref and looks the manager up at each
    // call instead of keeping the reference it was given. Once the manager is gone, a press does
    // nothing.
    engine::Ref<HudmanagerScript> ref(&manager);
    return [ref, handler] {
        if (HudmanagerScript* m = ref.get()) (m->*handler)();
    };
}

// Carries the scoreboard parts that buildMatchHud copies into MatchHud; it owns none of them.
struct Scoreboard {
    ScorerTimeHUD* clock;
    engine::Label* roundCounter;
    GameObject* extraTime;
};

Scoreboard buildScoreboard(engine::World& w, GameObject& hud) {
    panel(uiObject(w, "ScoreBoard", &hud, {0.0f, 455.0f}), {580.0f, 170.0f});

    GameObject& timer = uiObject(w, "Timer", &hud, {0.0f, 494.0f}, "Timer");
    engine::Label& clockLabel = addLabel(timer, "", 60);
    auto& clock = timer.addComponent<ScorerTimeHUD>();
    clock.TRANSFORM_TIME = 25.0f;
    clock.label = &clockLabel;

    GameObject& extraTime = uiObject(w, "ExtraTime", &hud, {360.0f, 494.0f});
    panel(extraTime, {150.0f, 64.0f}, {0.55f, 0.05f, 0.05f, 0.8f});
    // The extra seconds are shown through ExtraTime's first child, so this label must stay ahead
    // of any other child added here.
    childLabel(w, "ExtraTimeLabel", extraTime, glm::vec2(0.0f), "", 36);
    extraTime.SetActive(false);

    GameObject& scores = uiObject(w, "HudScores", &hud, {0.0f, 418.0f}, "HudScores");
    // The left name is right-aligned and the right name left-aligned, so a longer name grows
    // outwards instead of across the score.
    engine::Label& team1 = childLabel(w, "Team1Name", scores, {-90.0f, 0.0f}, "", 42);
    team1.alignment = engine::Label::Alignment::Right;
    GameObject& score = uiObject(w, "Score", &scores, glm::vec2(0.0f));
    // With the label set here, ScoreHUD::Start has no need to search for one. The text "0 - 0"
    // stands until its first LateUpdate with a match controller.
    score.addComponent<ScoreHUD>().label = &addLabel(score, "0 - 0", 50, kGold);
    engine::Label& team2 = childLabel(w, "Team2Name", scores, {90.0f, 0.0f}, "", 42);
    team2.alignment = engine::Label::Alignment::Left;

    GameObject& round = uiObject(w, "RoundCounter", &hud, {0.0f, 320.0f}, "RoundCounter");
    engine::Label& roundLabel = addLabel(round, "", 56, kGold);
    roundLabel.effect = engine::Label::Effect::Outline;
    return {&clock, &roundLabel, &extraTime};
}

// Pause and camera buttons, top left.
engine::Label& buildCornerButtons(engine::World& w, GameObject& hud, HudmanagerScript& manager) {
    GameObject& pause = uiObject(w, "PauseButton", &hud, {-870.0f, 480.0f}, "PauseButton");
    addSprite(pause, "HudCircle", glm::vec2(100.0f), kPanel);
    addSprite(uiObject(w, "PauseIcon", &pause, glm::vec2(0.0f)), "HudPause", glm::vec2(48.0f), kWhite);
    auto& hudScript = pause.addComponent<HudScript>();
    // HudScript lives on the pause button itself. on() accepts only the HUD manager, so this
    // handler repeats its pattern: hold a Ref, check it when the button fires.
    engine::Ref<HudScript> pauseRef(&hudScript);
    clickable(pause, glm::vec2(100.0f)).bind("PauseButtonClicked", [pauseRef] {
        if (HudScript* s = pauseRef.get()) s->PauseButtonClicked();
    });

    GameObject& camera = uiObject(w, "cameraButton", &hud, {-750.0f, 480.0f});
    addSprite(camera, "HudCircle", glm::vec2(100.0f), kPanel);
    addSprite(uiObject(w, "CameraIcon", &camera, {-4.0f, 6.0f}), "HudCamera", {56.0f, 42.0f}, kWhite);
    // The starting "1" matches the manager's initial cameraCount; change them together. The label
    // is returned so that the caller can store it as cameraName.
    engine::Label& count = childLabel(w, "CameraName", camera, {30.0f, -28.0f}, "1", 30, kGold);
    clickable(camera, glm::vec2(100.0f)).bind("changeCameraAngle", on(manager, &HudmanagerScript::changeCameraAngle));
    return count;
}

// Dunks left, top right, and the two run-up indicators (index 0 on the right, 1 on the left).
void buildDunkWidgets(engine::World& w, GameObject& hud, HudmanagerScript& manager) {
    GameObject& counter = uiObject(w, "DunkCounter", &hud, {790.0f, 480.0f});
    panel(counter, {240.0f, 90.0f});
    childLabel(w, "DunkCaption", counter, {-40.0f, 0.0f}, "DUNKS", 30);
    manager.dunkNo = &childLabel(w, "DunkNo", counter, {70.0f, 0.0f}, "", 50, kGold);

    for (int i = 0; i < 2; ++i) {
        // The index stands for a court end, so position, arrows and array slot must agree: 0 gives
        // x = 560 with "DUNK >>", 1 gives x = -560 with "<< DUNK".
        const float x = i == 0 ? 560.0f : -560.0f;
        GameObject& g = uiObject(w, "playerDunkTexture" + std::to_string(i), &hud, {x, 210.0f});
        panel(g, {260.0f, 90.0f}, {0.95f, 0.45f, 0.05f, 0.75f});
        childLabel(w, "DunkIndicatorLabel", g, glm::vec2(0.0f), i == 0 ? "DUNK >>" : "<< DUNK", 44);
        g.SetActive(false);
        manager.playerDunkTexture[static_cast<size_t>(i)] = &g;
    }
}

// The two buttons handed on through MatchHud. Pass and dunk are stored in the manager instead,
// which has no field for these.
struct ActionButtons {
    GameObject* block;
    GameObject* replay;
};

// Pass / block (one place, one at a time), shoot and dunk, bottom right; replay above them.
ActionButtons buildActionButtons(engine::World& w, GameObject& hud, HudmanagerScript& manager) {
    using H = HudmanagerScript;
    engine::Button& shoot =
        roundButton(w, "shootButton", hud, {790.0f, -390.0f}, 230.0f, {1.0f, 0.5f, 0.08f, 0.9f}, "SHOOT");
    // No release handler: shootButtonClicked latches the shot and lets it go by itself after 1 s,
    // so lifting the finger plays no part.
    bindHold(shoot, "shootButtonClicked", on(manager, &H::shootButtonClicked));

    engine::Button& pass =
        roundButton(w, "passButton", hud, {540.0f, -450.0f}, 170.0f, {0.15f, 0.5f, 1.0f, 0.9f}, "PASS");
    bindHold(pass, "passButtonClicked", on(manager, &H::passButtonClicked), on(manager, &H::passButtonReleased));
    // Pass and block sit on the same spot at the same size, so one has to start hidden. Block is
    // the one visible until the manager chooses.
    pass.gameObject().SetActive(false);
    manager.passButton = &pass.gameObject();

    engine::Button& block = roundButton(w, "blockButton", hud, {540.0f, -450.0f}, 170.0f, {0.9f, 0.18f, 0.22f, 0.9f},
                                        "BLOCK", "blockButton");
    bindHold(block, "blockButtonClicked", on(manager, &H::blockButtonClicked), on(manager, &H::blockButtonReleased));

    // The marker shares the dunk button's centre: a ring 215 wide around a 170 disc shows 22.5
    // units on each side. It is a separate object, not a child, so the manager can switch it
    // independently of the button; move both together.
    GameObject& available = uiObject(w, "dunkAvailabilty", &hud, {600.0f, -215.0f});
    addSprite(available, "HudRing", glm::vec2(215.0f), kGold);
    available.SetActive(false);
    manager.dunkAvailabilty = &available;
    engine::Button& dunk =
        roundButton(w, "dunkButton", hud, {600.0f, -215.0f}, 170.0f, {0.6f, 0.28f, 0.95f, 0.9f}, "DUNK");
    bindHold(dunk, "dunkButtonClicked", on(manager, &H::dunkButtonClicked), on(manager, &H::dunkButtonReleased));
    dunk.gameObject().SetActive(false);
    manager.dunkButton = &dunk.gameObject();

    GameObject& replay = uiObject(w, "replayButton", &hud, {790.0f, 340.0f}, "replayButton");
    panel(replay, {220.0f, 80.0f}, {0.1f, 0.6f, 0.35f, 0.85f});
    childLabel(w, "ReplayLabel", replay, glm::vec2(0.0f), "REPLAY", 34);
    clickable(replay, {220.0f, 80.0f}).bind("replayButtonClicked", on(manager, &H::replayButtonClicked));
    return {&block.gameObject(), &replay};
}

// The stick, bottom left: a base, the knob that follows the thumb, and a hint above it that a
// tap puts away.
void buildStick(engine::World& w, HudmanagerScript& manager) {
    // The stick is a root object, so hiding the HUD does not hide it. Code that clears the screen,
    // such as ReplayDirector, has to look up the "MobileJoystick" tag as well. For the same reason
    // it carries its own UiKeyIgnore.
    GameObject& stick = uiObject(w, "MobileJoystick", nullptr, {-700.0f, -320.0f}, "MobileJoystick");
    stick.addComponent<engine::UiKeyIgnore>();  // the arrow keys steer the player, not a focus
    addSprite(stick, "HudCircle", glm::vec2(300.0f), {1.0f, 1.0f, 1.0f, 0.16f});
    addSprite(uiObject(w, "StickRing", &stick, glm::vec2(0.0f)), "HudRing", glm::vec2(300.0f), {1, 1, 1, 0.5f});
    GameObject& knob = uiObject(w, "Knob", &stick, glm::vec2(0.0f));
    addSprite(knob, "HudCircle", glm::vec2(130.0f), {1.0f, 1.0f, 1.0f, 0.8f});
    // The touch area is wider than the 300 base, 40 units on each side, so a thumb landing just
    // outside the drawn circle still takes the stick.
    stick.addComponent<engine::UiCollider>().size = glm::vec2(380.0f);
    auto& joystick = stick.addComponent<MobileJoystick>();
    // These limits apply to the knob's centre. Pushed fully along one axis, the 130-wide knob
    // reaches 110 + 65 = 175, which is 25 units past the base's edge at 150.
    joystick.boundary = Boundary{glm::vec2(-110.0f), glm::vec2(110.0f)};
    joystick.knob = &knob;

    // The hint's lower edge, 225 - 35 = 190, meets the top of the stick's 380 touch square, so a
    // tap on the hint does not also land on the stick.
    GameObject& hint = uiObject(w, "joystickDummyButton", &stick, {0.0f, 225.0f});
    panel(hint, {300.0f, 70.0f});
    childLabel(w, "HintLabel", hint, glm::vec2(0.0f), "Drag to move", 32);
    clickable(hint, {300.0f, 70.0f})
        .bind("joystickDummyButtonClicked", on(manager, &HudmanagerScript::joystickDummyButtonClicked));
    manager.joystickDummyButton = &hint;
}

}  // namespace

MatchHud buildMatchHud(engine::World& w) {
    MatchHud out;
    GameObject& hud = uiObject(w, "HUD", nullptr, glm::vec2(0.0f), "HUD");
    hud.addComponent<engine::UiKeyIgnore>();  // play keys are the match's, not the menus'
    out.hud = &hud;
    const Scoreboard board = buildScoreboard(w, hud);
    out.clock = board.clock;
    out.roundCounter = board.roundCounter;
    out.extraTime = board.extraTime;

    GameObject& managerObject = uiObject(w, "HUDManager", &hud, glm::vec2(0.0f), "HUDManager");
    auto& manager = managerObject.addComponent<HudmanagerScript>();
    manager.cameraName = &buildCornerButtons(w, hud, manager);
    buildDunkWidgets(w, hud, manager);
    const ActionButtons actions = buildActionButtons(w, hud, manager);
    out.blockButton = actions.block;
    out.replayButton = actions.replay;

    // Starts without text; the scene writes the praise through out.scoreStatus.
    GameObject& praise = uiObject(w, "ScoreStatus", &hud, {0.0f, 170.0f});
    out.scoreStatus = &addLabel(praise, "", 96, kGold);
    out.scoreStatus->effect = engine::Label::Effect::Outline;

    buildStick(w, manager);
    return out;
}
