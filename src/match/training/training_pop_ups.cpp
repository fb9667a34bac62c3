/*
 * Runs the tutorial as a chain of steps, each entered by a method that sets the shared state,
 * shows its button and writes its instruction. The rules report a finished step through the
 * listener methods, which praise the player and schedule the next step with a delay. Between those
 * events FixedUpdate watches for a loose ball and counts camera presses, while Update steers the
 * dunk step. Start has to run in training mode first, since it sets active_ and registers the
 * listener; stepDone_ quiets the guidance during the delays.
 */
#include "match/training/training_pop_ups.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/tween/tween.h"
#include "match/presentation/replay/replay_director.h"
#include "match/rules/in_game_state.h"
#include "match/rules/player.h"
#include "match/rules/sphere.h"
#include "match/training/typewriter_effect.h"
#include "profile/controller_script.h"
#include "profile/game_context.h"
#include "profile/keys.h"

using engine::GameObject;

namespace {

// Acts only on a change, which lets dunkGuidanceStep call it each frame without repeated SetActive
// calls; an empty reference is ignored.
void show(const engine::Ref<GameObject>& g, bool on) {
    if (GameObject* o = g.get(); o && o->activeSelf() != on) o->SetActive(on);
}

void pulse(const engine::Ref<GameObject>& g) {
    if (GameObject* o = g.get()) pulseButton(*o);
}

void unpulse(const engine::Ref<GameObject>& g) {
    if (GameObject* o = g.get()) stopPulse(*o);
}

}  // namespace

void pulseButton(GameObject& button) {
    // Ignoring the time scale keeps the button bouncing even while game time is slowed or stopped.
    engine::Tween::scaleTo(
        button, glm::vec3(1.2f),
        {.time = 0.6f, .ease = "easeOutBounce", .loopType = engine::LoopType::PingPong, .ignoreTimeScale = true});
}

void stopPulse(GameObject& button) {
    engine::Tween::stop(button, engine::TweenKind::Scale);
    button.transform().setLocalScale(glm::vec3(1.0f));  // not left half-way through a bounce
}

// ---------------------------------------------------------------------------------------------
// Start

void TrainingPopUps::Awake() {
    // A second instance fails to claim the slot and destroys its whole object, not just this
    // component.
    if (!world().claimSingleton(*this)) {
        engine::logInfo("DESTROY");
        world().destroy(gameObject());
    }
}

void TrainingPopUps::Start() {
    GameContext& ctx = GameContext::of(world());
    // Done before the mode test, so a step left over from an earlier training run is reset in
    // other modes as well.
    setState(TutorialState::NO_OWNER);
    if (ctx.modes.mode != GameMode::TRAINING) {
        gameObject().SetActive(false);
        return;
    }
    active_ = true;
    if (!sphere) sphere = world().findWithTag("Ball");
    if (!ballComponent && sphere) ballComponent = sphere->getComponent<Sphere>();
    if (!ballComponent) engine::logWarning("TrainingPopUps: no ball tagged Ball; the tutorial cannot follow play");
    for (const auto* b : {&passBtn, &shootBtn, &dunkBtn, &cameraBtn}) show(*b, false);
    show(dunkArea, false);
    hooks().cameraBtnCount = 0;
    // Registering comes after the training check, so in other modes this object does not receive
    // the rules' events.
    hooks().listen(*this);
    ctx.controller.AutoReplayOnOff(0);
    say("去拿球");
}

// ---------------------------------------------------------------------------------------------
// Each physics step: nag while the ball lies free, re-show the step once it is picked up.

void TrainingPopUps::FixedUpdate() {
    if (!active_) return;
    nagStep();
    // The third counted press ends the camera step; zeroing the count afterwards keeps the closing
    // sequence from starting again on the next physics step.
    if (hooks().cameraBtnCount > 2) {
        cameraTutorialPerformed();
        hooks().cameraBtnCount = 0;
    }
}

void TrainingPopUps::nagStep() {
    Sphere* ball = ballComponent.get();
    if (!ball || stepDone_) return;
    // The timer measures one unbroken free spell, since any possession zeroes it. With a 0.02 s
    // step, the 1 s pass limit is passed after about 50 steps, while the limit of 0 in NO_OWNER
    // triggers on the first free step.
    if (ball->isFree())
        ballTimeWithoutPlayer += world().time().fixedDeltaTime;
    else
        ballTimeWithoutPlayer = 0.0f;

    struct Nag {
        TutorialState state;
        float limit;
        const char* text;
    };
    // States without a row, such as SHOOT_PERFORMED, REPLAYS and FINISHED, are not nagged.
    static const Nag kNags[] = {
        {TutorialState::NO_OWNER, kNoOwnerNag, "捡球传球"},
        {TutorialState::PASS, kPassNag, "先捡球"},
        {TutorialState::SHOOT, kShootNag, "先捡球，再投."},
        {TutorialState::DUNK, kDunkNag, "挑球扣篮"},
        {TutorialState::CAMERA, kCameraNag, "捡起球，从不同的角度看"},
    };
    const TutorialState now = hooks().state;
    for (const Nag& nag : kNags) {
        if (nag.state != now) continue;
        // callMethod records that a nag replaced the instruction. The next pick-up clears it and
        // restores the step once; a pick-up before the limit leaves the text alone.
        if (ball->isFree() && ballTimeWithoutPlayer > nag.limit) {
            say(nag.text);
            // The camera button is hidden while the ball is loose; cameraTutorial shows it again
            // through reShowStep.
            if (now == TutorialState::CAMERA) show(cameraBtn, false);
            callMethod = true;
        } else if (!ball->isFree() && callMethod) {
            callMethod = false;
            reShowStep();
        }
        return;
    }
}

void TrainingPopUps::reShowStep() {
    switch (hooks().state) {
        // Picking up the ball after the opening nag leads into the pass step, which is how the
        // tutorial leaves NO_OWNER here.
        case TutorialState::NO_OWNER:
        case TutorialState::PASS: passTutorial(); break;
        case TutorialState::SHOOT: shotTutorial(); break;
        case TutorialState::DUNK: dunkTutorial(); break;
        case TutorialState::CAMERA: cameraTutorial(); break;
        default: break;
    }
}

// Each frame of the dunk step: the dunk button near the ring, the dunk zone's marking elsewhere.
void TrainingPopUps::Update() {
    if (active_ && !stepDone_ && hooks().state == TutorialState::DUNK) dunkGuidanceStep();
}

void TrainingPopUps::dunkGuidanceStep() {
    Sphere* ball = ballComponent.get();
    if (!ball) return;
    const Player* carrier = ball->ownerPlayer();
    // A human carrier 8.5 from the ring gets the dunk button, but not during a throw-in. At 9 or
    // more, or with another owner, the zone marking returns. A free ball matches neither branch,
    // so the display stays as it was.
    if (ball->goalDistanceFromPlayer < 9.0f && ball->ownerIsHumanTeam() && carrier &&
        carrier->state != Player::Player_State::THROW_IN) {
        show(dunkBtn, true);
        show(dunkArea, false);
        say("按住扣篮按钮进行扣篮");
    } else if (!ball->isFree()) {
        show(dunkBtn, false);
        show(dunkArea, true);
        say("把球移到扣篮线内");
    }
}

// ---------------------------------------------------------------------------------------------
// Steps

void TrainingPopUps::passTutorial() {
    setState(TutorialState::PASS);
    show(passBtn, true);
    pulse(passBtn);
    say("按下传递按钮传递最近的球员");
}

void TrainingPopUps::passPerformed() {
    // Holds back nagging for the three seconds until shotTutorial runs, whose setState clears the
    // flag again.
    stepDone_ = true;
    show(passBtn, false);
    say("传的好 ");
    unpulse(passBtn);
    invoke("shotTutorial", 3.0f, [this] { shotTutorial(); });
}

void TrainingPopUps::shotTutorial() {
    setState(TutorialState::SHOOT);
    show(shootBtn, true);
    pulse(shootBtn);
    say("移动到左边&按下投篮按钮");
}

void TrainingPopUps::shootPerformed() {
    stepDone_ = true;
    if (InGameState* game = controller()) game->resetMyPlayerPositions();
    // This also clears stepDone_, but SHOOT_PERFORMED has no nag row and no dunk guidance, so the
    // praise stays up.
    setState(TutorialState::SHOOT_PERFORMED);
    show(shootBtn, false);
    unpulse(shootBtn);
    say("好投篮");
    // The basket just made is the first one the player sees again: that is the replay step.
    // Where nothing can be replayed (no frames are drawn) the dunk step follows directly.
    ReplayDirector* replays = ReplayDirector::of(world());
    if (replays && replays->canPlay())
        invoke("replayTutorial", 2.0f, [this] { replayTutorial(); });
    else
        invoke("dunkTutorial", 2.0f, [this] { dunkTutorial(); });
}

void TrainingPopUps::replayTutorial() {
    setState(TutorialState::REPLAYS);
    say("注意你的回放。 ");
    ReplayDirector* replays = ReplayDirector::of(world());
    // The replay may finish after this component is gone, so the callback holds a handle and
    // checks it instead of capturing `this`.
    engine::Ref<TrainingPopUps> self(this);
    const bool started = replays && replays->playLastBasket([self] {
        if (TrainingPopUps* p = self.get()) p->replayTutorialPerformed();
    });
    // With no replay there is no callback to wait for, so the chain is continued by hand;
    // otherwise the tutorial would stop here.
    if (!started) replayTutorialPerformed();
}

void TrainingPopUps::replayTutorialPerformed() {
    invoke("dunkTutorial", 2.0f, [this] { dunkTutorial(); });
}

void TrainingPopUps::callPassMethod() {
    invoke("passTutorial", 3.0f, [this] { passTutorial(); });
}

void TrainingPopUps::dunkTutorial() {
    setState(TutorialState::DUNK);
    show(shootBtn, false);
    // The pulse starts whether or not the button is visible; dunkGuidanceStep decides when it is
    // shown.
    pulse(dunkBtn);
    show(dunkArea, true);
    say("把球移到扣篮线内");
}

void TrainingPopUps::dunkPerformed() {
    // The state stays DUNK until cameraTutorial runs, so without this flag Update would overwrite
    // the praise and hide or show things again.
    stepDone_ = true;
    for (const auto* b : {&passBtn, &shootBtn, &dunkBtn}) show(*b, true);
    show(dunkArea, false);
    say("好扣篮");
    unpulse(dunkBtn);
    invoke("cameraTutorial", 3.0f, [this] { cameraTutorial(); });
}

void TrainingPopUps::cameraTutorial() {
    setState(TutorialState::CAMERA);
    show(cameraBtn, true);
    pulse(cameraBtn);
    say("按摄像键查看其他2个摄像角度.");
}

void TrainingPopUps::cameraTutorialPerformed() {
    stepDone_ = true;
    say("干得好.");
    unpulse(cameraBtn);
    // FINISHED has no nag row, so a loose ball cannot overwrite the closing messages.
    setState(TutorialState::FINISHED);
    startRoutine(closingSequence());
}

// Runs for about eight seconds of waits (2 + 3 + 3) before returning to the menus.
engine::Routine TrainingPopUps::closingSequence() {
    co_await engine::waitSeconds(2.0f);
    say("干得好。你的训练已经结束了.");
    if (InGameState* game = controller()) game->resetMyPlayerPositions();
    co_await engine::waitSeconds(3.0f);
    if (engine::Label* label = message.get()) {
        auto* typer = gameObject().getComponent<TypewriterEffect>();
        // The typewriter is added on demand; while it is typing, say() leaves the label alone.
        if (!typer) typer = &gameObject().addComponent<TypewriterEffect>();
        typer->type(*label, " 再次玩训练模式，以获得更多.");
    }
    co_await engine::waitSeconds(3.0f);
    GameContext& ctx = GameContext::of(world());
    // Nothing suspends after this call, so the unlock and the replay setting run in the same
    // resume that requests the menu scene.
    disablePopUpMenu();
    ctx.constants.unlockTutorial(keys::HowToPlay);
    ctx.controller.AutoReplayOnOff(0);
}

void TrainingPopUps::disablePopUpMenu() {
    // Cleared first so FixedUpdate and Update do nothing more. Only the children are deactivated;
    // this object itself stays active.
    active_ = false;
    for (engine::Transform* child : gameObject().transform().children()) child->gameObject().SetActive(false);
    ControllerScript::LoadMenuScene(world());
}

// ---------------------------------------------------------------------------------------------
// Errors

void TrainingPopUps::playerOutOfBounds() {
    if (engine::Label* l = errors.get()) l->text = "球员出界";
}

void TrainingPopUps::resetTrainingErrors() {
    if (engine::Label* l = errors.get()) l->text.clear();
}

// ---------------------------------------------------------------------------------------------

void TrainingPopUps::setState(TutorialState s) {
    hooks().state = s;
    // Each step entry reopens nagging and guidance, so a caller that wants them quiet must set
    // stepDone_ after this call, not before.
    stepDone_ = false;
}

void TrainingPopUps::say(const std::string& text) {
    engine::Label* l = message.get();
    // Repeated requests for the current text end here, which makes calling this each frame cheap.
    if (!l || l->text == text) return;
    // A message arriving during typing is dropped, not queued.
    if (auto* typer = gameObject().getComponent<TypewriterEffect>(); typer && typer->typing()) return;
    l->text = text;
}

InGameState* TrainingPopUps::controller() const {
    GameObject* cam = world().findWithTag("MainCamera");
    return cam ? cam->getComponent<InGameState>() : nullptr;
}
