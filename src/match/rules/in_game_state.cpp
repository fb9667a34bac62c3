/*
 * Runs the match as a state machine advanced once per Update, after the block request and the
 * round break have been handled. A basket goes through SCORED and PREPARE_TO_KICK_OFF to THROW_IN,
 * while a ball out of court enters THROW_IN directly from outside. THROW_IN then leads through
 * THROW_IN_CHASING, THROW_IN_DOING and THROW_IN_DONE back to PLAYING. Whoever requests a throw-in
 * must have set positionSide and baseLine first, and lastTouched or hasGoal with scoredBy decide
 * which team throws. Rounds end on the match clock, and the last one leads to the result and the
 * end menu.
 */
#include "match/rules/in_game_state.h"

#include <cstdio>
#include <stdexcept>

#include "ads/ad_manager.h"
#include "ads/host_bridge.h"
#include "engine/anim/animation.h"
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "match/rules/match_cues.h"
#include "match/rules/player.h"
#include "match/rules/ring.h"
#include "match/rules/scorer_time_hud.h"
#include "match/rules/sphere.h"
#include "match/rules/team_management_script.h"
#include "profile/achievements.h"
#include "profile/game_context.h"

namespace {

using GameObjectRefs = std::vector<engine::Ref<engine::GameObject>>;

// The two achievements for winning: ten wins in all, five in a row.
constexpr int kWinsForTenWins = 10;
constexpr int kWinsInARow = 5;

// Yields nullptr both for a dead reference and for an object without a Player, so one check by the
// caller covers both.
Player* playerOf(const engine::Ref<engine::GameObject>& ref) {
    engine::GameObject* o = ref.get();
    return o ? o->getComponent<Player>() : nullptr;
}

// An empty reference has no tag at all. With no last toucher, "PlayerTeam" is therefore false, and
// outside a basket the human team gets the throw-in.
bool hasTag(const engine::Ref<engine::GameObject>& ref, const char* tag) {
    engine::GameObject* o = ref.get();
    return o && o->compareTag(tag);
}

void setStateOfAll(const GameObjectRefs& team, Player::Player_State s) {
    for (const auto& ref : team) {
        if (Player* p = playerOf(ref)) p->state = s;
    }
}

// Turns `who` about the vertical axis to face `target`, staying upright.
void faceHorizontally(engine::Transform& who, const glm::vec3& target) {
    const glm::vec3 p = who.position();
    const glm::vec3 flat(target.x, p.y, target.z);
    // Looking at one's own position gives no direction, so a target straight above, below or on
    // the spot leaves the rotation as it was.
    if (glm::length(flat - p) > 1e-5f) who.LookAt(flat);
}

GameObjectRefs findTeam(engine::World& world, const char* tag) {
    GameObjectRefs out;
    for (engine::GameObject* o : world.findGameObjectsWithTag(tag)) out.emplace_back(o);
    return out;
}

void playClip(engine::GameObject& who, const std::string& clip) {
    // An object with a Player uses only that player's animation, even if it is null; the search
    // through the children is for objects without one.
    if (Player* p = who.getComponent<Player>()) {
        if (engine::Animation* a = p->animation()) a->Play(clip);
    } else if (auto* a = who.getComponentInChildren<engine::Animation>()) {
        a->Play(clip);
    }
}

std::string twoDecimals(float v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.2f", static_cast<double>(v));
    return text;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Set-up

void InGameState::Awake() {
    GameContext& ctx = GameContext::of(world());
    ADManager::ShowAD(world(), ADManager::ADName::GameStartAD);
    SceneAudioHooks::call(ctx.audio.stopMenuMusic);
    if (engine::GameObject* w = extraTimeWidget.get()) w->SetActive(false);
    if (engine::GameObject* b = world().findWithTag("blockButton")) blockButton = b;
    // Length of the pause after the first basket; stepScored sets the length for the later ones.
    timeToKickOff = 2.0f;
}

// Order matters here: the teams must be collected before training trims them, and the
// mode-specific dunk count must come after the general one it replaces. LoadTeams and
// SetGroundTexture both draw from the match's random stream, so swapping them changes what a given
// seed produces.
void InGameState::Start() {
    GameContext& ctx = GameContext::of(world());
    TeamManagementScript& teams = TeamManagementScript::of(world());

    // Scene references the builder may have left for us to find.
    if (!sphere) {
        if (engine::GameObject* ball = world().findWithTag("Ball")) sphere = ball->getComponent<Sphere>();
    }
    if (engine::GameObject* w = extraTimeWidget.get()) w->SetActive(false);

    setDifficultyStates();
    totalPlayerDunks = teams.getMyTeamDunks();

    // Training looks up no timer, and the steps that depend on the clock return early in that
    // mode.
    if (isTraining()) {
        if (engine::GameObject* wall = trainingWall.get()) wall->SetActive(true);
    } else if (engine::GameObject* timer = world().findWithTag("Timer")) {
        scorerTime = timer->getComponent<ScorerTimeHUD>();
    }

    players = findTeam(world(), "PlayerTeam");
    oponents = findTeam(world(), "OponentTeam");

    if (isQuickMatch()) totalPlayerDunks = teams.MAP_DUNKS;
    if (isTraining()) {
        // The human keeps two players and plays against nobody.
        for (size_t i = 1; i <= 3 && i < players.size(); ++i) {
            // Switches off indices 1 to 3, so in a team of five the players 0 and 4 stay on court.
            // They remain in the list, which is why the candidate searches skip inactive objects.
            if (engine::GameObject* p = players[i].get()) p->SetActive(false);
        }
        if (engine::GameObject* parent = opponentParent.get()) world().destroy(*parent);
        // The objects go with their parent, so the list is emptied too and loops over the computer
        // team do nothing in training.
        oponents.clear();
    }

    if (engine::GameObject* rc = world().findWithTag("RoundCounter")) {
        roundCounterLabelObject = rc->getComponent<engine::Label>();
    }
    LoadTeams();
    SetGroundTexture();

    ctx.constants.CURRENT_ROUND_NUMBER = 0;
    playWhistle();

    teams.clampQuicknessForMatch();
}

void InGameState::setDifficultyStates() {
    TeamManagementScript& teams = TeamManagementScript::of(world());
    teams.enemySmallThrow = 1.5f;
    teams.enemyMediumThrow = 1.3f;
    teams.enemyLargeThrow = 1.05f;
    teams.enemyxLargeThrow = 1.05f;
    totalEnemyDunks = teams.ENEMY_DUNKS;
}

void InGameState::setMyPlayerAccuracy() {
    GameContext& ctx = GameContext::of(world());
    TeamManagementScript& teams = TeamManagementScript::of(world());
    // The upper bound of the integer Range is exclusive, so a runs from 45 to 84 and a team
    // accuracy of 84 or more never gets the random offset. Below that, the chance of an offset
    // grows as accuracy falls.
    const int a = world().random().Range(45, 85);
    float x = 0.0f;
    if (teams.getMyTeamAccuracy() < static_cast<float>(a) && shouldPlayerAccuracyFactorAdded) {
        // Draws -1 to 3, an offset from -0.05 to 0.15. With accuracy 60, a = 70, the switch on and
        // a draw of 2, x is 0.10 and smallDist becomes 1.6. When the condition fails, x stays 0
        // and the plain base values apply.
        x = static_cast<float>(world().random().Range(-1, 4)) * 0.05f;
    }
    ctx.controller.smallDist = 1.5f + x;
    ctx.controller.mediumDist = 1.3f + x;
    ctx.controller.largeDist = 1.05f + x;
    ctx.controller.xlargeDist = 1.005f + x;
}

void InGameState::LoadTeams() {
    // Any kit but the player's own; the draw happens headless too so a seed replays a match.
    const int own = GameContext::of(world()).constants.getMyUniform();
    int n = world().random().Range(1, 13);
    // Draws again while the kit, 1 to 12, equals the player's own. The guard ends the loop after
    // 1000 redraws, so it cannot hang.
    for (int guard = 0; n == own && guard < 1000; ++guard) n = world().random().Range(1, 13);
    if (visitMaterial) visitMaterial->mainTexture = "Textures/Uniform/" + std::to_string(n);
}

void InGameState::SetGroundTexture() {
    const int n = world().random().Range(1, 7);
    if (courtFloorMaterial) courtFloorMaterial->mainTexture = "Textures/ground_" + std::to_string(n);
}

// ---------------------------------------------------------------------------------------------
// Frame

void InGameState::Update() {
    // The break step runs before the state step, so a clock stopped by stepPlaying is noticed on
    // the next Update. When the break step ends the match, the state it sets is already handled in
    // the same frame.
    blockRequestStep();
    roundBreakStep();
    stateMachineStep();
}

void InGameState::blockRequestStep() {
    Sphere* ball = sphere.get();
    if (!ball || !ball->bBlockButton || ball->isdunkShoot || isTraining()) return;
    // A block needs a ball that is loose or held by the computer team. It also needs a last
    // toucher, since that is whom the blocker turns to.
    if (!(ball->isFree() || ball->ownerIsComputerTeam()) || !lastTouched) return;

    candidateToBlock = SearchPlayerNearBall(players);
    engine::GameObject* blocker = candidateToBlock.get();
    if (!blocker) return;
    faceHorizontally(blocker->transform(), lastTouched->transform().position());
    if (engine::Transform* arm = Player::SearchHierarchyForBone(blocker->transform(), "Bip001 L Forearm")) {
        leftArm = &arm->gameObject();
        // The forearm collider is on only for the block. AnimationController looks for a forearm
        // hit to stop the ball, so leaving it on would let an idle arm stop shots.
        if (auto* box = arm->gameObject().getComponent<engine::BoxCollider>()) box->setEnabled(true);
    } else {
        // Forget the previous blocker's arm, so the delayed call below does not act on it.
        leftArm.reset();
    }
    playClip(*blocker, "block");
    invoke("disableArmCollider", 1.3f, [this] { disableArmCollider(); });
    ball->blockButtonEnded = false;
}

void InGameState::roundBreakStep() {
    if (isTraining()) return;
    ScorerTimeHUD* clock = scorerTime.get();
    // Extra time runs only with the clock stopped at 20, 40, 60 and so on. The test against 10
    // rules out minute 0, which is also divisible by 20.
    if (!clock || clock->isTimeRunning || clock->minutes <= 10 || clock->minutes % 20 != 0) return;

    if (timeAfterRoundBreak < 10.0f) {
        // Extra time stands still during the pause after a basket and while a thrower waits on the
        // line, so neither eats into the ten seconds.
        if (state != GameState::SCORED && state != GameState::THROW_IN_CHASING) {
            timeAfterRoundBreak += world().time().deltaTime;
        }
    } else {
        timeAfterRoundBreak = 10.0f;
    }

    if (engine::GameObject* w = extraTimeWidget.get()) {
        w->SetActive(true);
        if (engine::Transform* first = w->transform().child(0)) {
            if (auto* l = first->gameObject().getComponent<engine::Label>()) l->text = twoDecimals(timeAfterRoundBreak);
        }
    }
    if (engine::Label* l = clock->label.get()) l->color = glm::vec4(1, 0, 0, 1);
    clock->scaleTweenEnabled = true;

    // A round is not ended while a throw-in is being held; the check passes on a later frame, once
    // the ball is on its way.
    if (timeAfterRoundBreak >= 10.0f && state != GameState::THROW_IN_CHASING) {
        if (engine::Label* l = clock->label.get()) {
            l->color = glm::vec4(1, 1, 1, 1);
            l->transform().setLocalScale(glm::vec3(1.0f));
        }
        clock->scaleTweenEnabled = false;
        // stepPlaying has set currentRoundNumber to minutes / 20, so minute 20 announces round 2
        // and minute 80 announces 5, which ends the match.
        notifyRoundUpInHUD(currentRoundNumber + 1);
        if (engine::GameObject* w = extraTimeWidget.get()) w->SetActive(false);
    }
}

void InGameState::stateMachineStep() {
    switch (state) {
        case GameState::PLAYING: stepPlaying(); break;
        case GameState::PREPARE_TO_KICK_OFF: stepPrepareToKickOff(); break;
        case GameState::SCORED: stepScored(); break;
        case GameState::THROW_IN: stepThrowIn(); break;
        case GameState::THROW_IN_CHASING: stepThrowInChasing(); break;
        case GameState::THROW_IN_DOING: stepThrowInDoing(); break;
        case GameState::THROW_IN_DONE: stepThrowInDone(); break;
    }
}

void InGameState::stepPlaying() {
    if (isTraining()) return;
    ScorerTimeHUD* clock = scorerTime.get();
    if (!clock) return;
    // Integer division: minute 19 gives 0 and minute 20 gives 1. The change stops the clock, and
    // that starts the extra time in roundBreakStep. After the restart minute 20 still gives 1, so
    // the clock is not stopped a second time.
    const int round = clock->minutes / 20;
    if (currentRoundNumber != round) {
        currentRoundNumber = round;
        clock->isTimeRunning = false;
    }
}

void InGameState::stepPrepareToKickOff() {
    // The bucket objects stay where they are and only their tags change ends, so the tag tells
    // which of the two inbound spots belongs to the conceding team.
    const bool playerRingIsOurs = hasTag(playerBucket, "PlayerRing");
    engine::Ref<engine::GameObject> spot;
    if (scoredbyOponent && !isTraining()) {
        // The scoring side is entered as the last toucher, which makes the other side throw in.
        if (!oponents.empty()) lastTouched = oponents[0];
        spot = playerRingIsOurs ? throwPlayer : throwOponent;
    } else if (scoredbyPlayer) {
        if (!players.empty()) lastTouched = players[0];
        spot = playerRingIsOurs ? throwOponent : throwPlayer;
    } else {
        // With neither flag set, the state is left alone and the step is tried again next frame.
        return;
    }
    if (engine::GameObject* s = spot.get()) {
        positionSide = s->transform().position();
    } else {
        engine::logWarning("InGameState: no inbound spot after the basket; throwing in from the centre");
        // Without a spot the throw-in still needs a position: the centre object if there is one,
        // otherwise the world origin.
        positionSide = center ? center->transform().position() : glm::vec3(0.0f);
    }
    baseLine = true;
    state = GameState::THROW_IN;
}

void InGameState::stepScored() {
    // scoredBy names the ring the ball went through, so "OponentRing" means the human team scored.
    const bool humansScored = scoredBy == "OponentRing";
    for (const auto& ref : players) {
        Player* p = playerOf(ref);
        // Players already RESTING are left out, so one that has come to rest is not sent off again
        // on the next frame. When the computer team scores, the human players rest where they are
        // instead of walking back.
        if (p && p->state != Player::Player_State::RESTING) {
            p->state = humansScored ? Player::Player_State::GO_ORIGIN : Player::Player_State::RESTING;
        }
    }
    for (const auto& ref : oponents) {
        Player* p = playerOf(ref);
        if (p && p->state != Player::Player_State::RESTING) p->state = Player::Player_State::GO_ORIGIN;
    }
    timeToKickOff -= world().time().deltaTime;
    if (timeToKickOff < 0.0f) {
        // Refilled here for the next basket, since the countdown has just been used up.
        timeToKickOff = GameContext::of(world()).constants.isEveryPlayVideoSupported ? 4.0f : 2.0f;
        ScorerTimeHUD* clock = scorerTime.get();
        const int minutes = clock ? clock->minutes : 0;
        // Extra time does not advance in SCORED, so a basket at 8.5 s still leaves 1.5 s to play.
        // Going back to PLAYING lets that run out, where a new throw-in would hold the round open.
        if (minutes % 20 == 0 && timeAfterRoundBreak > 8.0f) {
            state = GameState::PLAYING;  // a basket late in the extra time: the round is about to end
        } else {
            state = GameState::PREPARE_TO_KICK_OFF;
        }
    }
}

void InGameState::stepThrowIn() {
    try {
        setUpThrowIn();
    } catch (const std::exception& e) {
        engine::logError(std::string("Issue: ") + e.what());
        // Staying in THROW_IN repeats the whole set-up on the next Update, so a passing problem
        // such as no active player heals itself. Until then an error is logged on each attempt.
        state = GameState::THROW_IN;
    }
}

// Builds the throw-in in one frame: picks the thrower, places it on positionSide, gives it the
// ball, freezes the pass clip and calls a receiver. It throws when there is no ball or no usable
// thrower, and stepThrowIn catches that.
void InGameState::setUpThrowIn() {
    Sphere* ball = sphere.get();
    if (!ball) throw std::runtime_error("no ball in the match");

    // 1. Everybody stops; the ball is nobody's.
    whoLastTouched = lastTouched;
    if (hasGoal) {
        // After a basket the scorers count as the side that touched last, as the kick-off step
        // named them. A defender who picked the dropped ball up during the pause would otherwise
        // be taken for the last toucher: its own team would throw in yet wait for the human's
        // pass control, and the match would stand still for good.
        const GameObjectRefs& scorers = scoredBy == "OponentRing" ? players : oponents;
        if (!scorers.empty() && scorers[0]) whoLastTouched = scorers[0];
    }
    setStateOfAll(players, Player::Player_State::RESTING);
    setStateOfAll(oponents, Player::Player_State::RESTING);
    // Releasing the ball matters before the searches, because from here on it belongs to the
    // throw-in.
    ball->owner.reset();

    // 2. The thrower: the side that did not score, or did not touch last.
    const bool humanTouchedLast = hasTag(whoLastTouched, "PlayerTeam");
    engine::Ref<engine::GameObject> throwerRef;
    // After a basket scoredBy decides, otherwise the last touch. If the human team touched last,
    // the computer player nearest the ball throws, and the other way round. In training a human
    // player throws in each case.
    if (hasGoal) {
        throwerRef = (scoredBy == "OponentRing" && !isTraining()) ? SearchPlayerNearBall(oponents)
                                                                  : SearchPlayerNearBall(players);
    } else {
        throwerRef =
            (humanTouchedLast && !isTraining()) ? SearchPlayerNearBall(oponents) : SearchPlayerNearBall(players);
    }
    engine::GameObject* thrower = throwerRef.get();
    if (!thrower) throw std::runtime_error("nobody can take the throw-in");
    Player* throwerPlayer = thrower->getComponent<Player>();
    if (!throwerPlayer) throw std::runtime_error("the thrower '" + thrower->name() + "' is not a court player");
    // Cleared only once a thrower has been found. If the set-up fails earlier, the retry still
    // knows that this throw-in follows a basket.
    hasGoal = false;
    // Must be set before the receiver searches below, which skip candidateToThrowIn; otherwise the
    // thrower could be sent off to receive its own pass.
    candidateToThrowIn = throwerRef;

    // 3. To the spot, keeping its height.
    engine::Transform& t = thrower->transform();
    t.setPosition(glm::vec3(positionSide.x, t.position().y, positionSide.z));

    // 4. Facing: the human team faces into the court, the computer team faces its receiver.
    const bool humanThrows = !humanTouchedLast || isTraining();
    if (humanThrows) {
        faceHorizontally(t, transform().forward());
    } else {
        throwerPlayer->temporallyUnselectable = true;
        throwerPlayer->timeToBeSelectable = 1.0f;
        // The search does more than find someone to face: it also puts the chosen player into
        // MOVE_PLAYER.
        if (engine::GameObject* receiver = SearchPlayerNearBallAndMove(oponents).get()) {
            faceHorizontally(t, receiver->transform().position());
        }
    }

    // 5. The stick turns the thrower; the ball goes into its hand.
    t.Rotate(glm::vec3(0.0f, ball->fHorizontal * 10.0f, 0.0f));
    throwerPlayer->state = Player::Player_State::THROW_IN;
    // Kinematic keeps physics from pulling the ball out of the hand while it is being placed.
    ball->setKinematic(true);
    if (engine::GameObject* node = throwerPlayer->nodeAnimationBall.get()) {
        ball->transform().setPosition(node->transform().position());
    }

    // 6. Aim one unit ahead; the pass clip waits, frozen, for the throw.
    target_throw_in = t.position() + t.forward();
    if (engine::Animation* anim = throwerPlayer->animation()) {
        anim->Play("pass");
        if (engine::AnimationState* pass = anim->state("pass")) {
            // Speed 0 at 30 percent of the clip holds the pose with the ball in hand;
            // stepThrowInDoing sets the speed that plays the rest.
            pass->speed = 0.0f;
            pass->setNormalizedTime(0.3f);
        }
    }

    // 7. A team-mate comes to receive.
    state = GameState::THROW_IN_CHASING;
    // The wait is counted per throw-in, so a slow receiver last time does not shorten this one.
    receiverWaitSeconds_ = 0.0f;
    candidateToMove = (hasTag(whoLastTouched, "OponentTeam") || isTraining()) ? SearchPlayerNearBallAndMove(players)
                                                                              : SearchPlayerNearBallAndMove(oponents);
}

// Runs each frame while the ball is held out of court. It pins thrower and ball in place, then
// waits for the pass control or the computer team's signal before moving on to the throw.
void InGameState::stepThrowInChasing() {
    Sphere* ball = sphere.get();
    engine::GameObject* thrower = candidateToThrowIn.get();
    Player* throwerPlayer = thrower ? thrower->getComponent<Player>() : nullptr;
    if (!ball || !throwerPlayer) {
        engine::logWarning("InGameState: the thrower is gone; setting the throw-in up again");
        // A thrower can disappear while waiting; the set-up then picks another one instead of
        // holding the ball for nobody.
        state = GameState::THROW_IN;
        return;
    }

    // Hold the thrower on the line with the ball in its hand.
    engine::Transform& t = thrower->transform();
    // Repeated each frame, because the pass is to start from the line even if something has moved
    // the thrower in between.
    t.setPosition(glm::vec3(positionSide.x, t.position().y, positionSide.z));
    faceHorizontally(t, target_throw_in);
    throwerPlayer->state = Player::Player_State::THROW_IN;
    ball->setKinematic(true);
    if (engine::GameObject* node = throwerPlayer->nodeAnimationBall.get()) {
        ball->transform().setPosition(node->transform().position());
    }
    // The set-up left the ball without an owner; from here on the thrower counts as its carrier.
    ball->owner = thrower;

    bool throwNow = false;
    if (!hasTag(whoLastTouched, "PlayerTeam")) {
        // The human team throws in: aim with the stick, throw with the pass control.
        setStateOfAll(oponents, Player::Player_State::BACK_TO_INITIAL);
        const float h = ball->fHorizontal;
        const float v = ball->fVertical;
        const bool behind = cameraIsBehind();
        if (baseLine) {
            // The clamp comes before the stick is added, so the aim can pass the limit by one
            // step: at 5.0 with h = 1 it reaches 5.1 and is cut back next frame.
            target_throw_in.x = glm::clamp(target_throw_in.x, -5.0f, 5.0f);
            if (behind) {
                // Seen from behind, left and right depend on which end the thrower looks to, so
                // the sign follows the side of the target. With h = 1 the point moves 0.1 per
                // frame, whatever the frame rate.
                target_throw_in.x += target_throw_in.z < 0.0f ? h / 10.0f : -h / 10.0f;
            } else {
                target_throw_in.x += v / 10.0f;
            }
        } else if (behind) {
            target_throw_in.z = glm::clamp(target_throw_in.z, -8.0f, 8.0f);
            target_throw_in.z += target_throw_in.x < 0.0f ? -h / 10.0f : h / 10.0f;
        } else {
            target_throw_in.z += h / -10.0f;
        }
        throwNow = ball->bPassButton;
    } else {
        // The computer team throws in on a countdown (in a quick match: when its receiver arrives).
        setStateOfAll(players, Player::Player_State::BACK_TO_INITIAL);
        // Both ways share one signal, a timeToSaqueOponent below zero. Normally the frame time
        // counts it down; in a quick match it is pushed below zero when the receiver arrives or
        // has taken too long.
        if (isQuickMatch()) {
            waitForComputerReceiver();
        } else {
            timeToSaqueOponent -= world().time().deltaTime;
        }
        if (timeToSaqueOponent < 0.0f) {
            throwNow = true;
            // Refilled at once, otherwise the next computer throw-in would go off on its first
            // frame.
            timeToSaqueOponent = 3.0f;
        }
    }

    if (throwNow) {
        ball->setKinematic(true);
        if (engine::Animation* anim = throwerPlayer->animation()) anim->Play("pass");
        state = GameState::THROW_IN_DOING;
    }
}

// The receiver sent to a quick-match throw-in can be taken off its errand before it arrives (it
// touched the ball and went to attack, or was told to guard); the throw-in would then wait for
// good. Whenever nobody is on the way the nearest team-mate is sent again, and a receiver that
// cannot get there in kLongestReceiverWait seconds is not waited for.
void InGameState::waitForComputerReceiver() {
    if (timeToSaqueOponent < 0.0f) return;  // a receiver has arrived
    receiverWaitSeconds_ += world().time().deltaTime;
    if (receiverWaitSeconds_ > kLongestReceiverWait) {
        // Just below zero is enough: the caller tests the value right after this returns, so the
        // throw starts in the same frame.
        timeToSaqueOponent = -0.01f;
        return;
    }
    for (const auto& ref : oponents) {
        const Player* p = playerOf(ref);
        // One team-mate in MOVE_PLAYER is enough to keep waiting. The thrower is left out because
        // it cannot be its own receiver.
        if (p && ref != candidateToThrowIn && p->state == Player::Player_State::MOVE_PLAYER) return;
    }
    candidateToMove = SearchPlayerNearBallAndMove(oponents);
}

void InGameState::stepThrowInDoing() {
    Player* throwerPlayer = playerOf(candidateToThrowIn);
    engine::Animation* anim = throwerPlayer ? throwerPlayer->animation() : nullptr;
    if (!anim) {
        // Without an animation there is no clip end to wait for, so the step is skipped rather
        // than holding up the match.
        state = GameState::THROW_IN_DONE;
        return;
    }
    // Wakes the clip frozen at set-up. The state moves on when the clip no longer plays, so a
    // speed left at 0 would keep the match here.
    if (engine::AnimationState* pass = anim->state("pass")) pass->speed = 2.5f;
    if (!anim->IsPlaying("pass")) state = GameState::THROW_IN_DONE;
}

void InGameState::stepThrowInDone() {
    // Frees the thrower from THROW_IN, the state the waiting step kept forcing on it.
    if (Player* p = playerOf(candidateToThrowIn)) p->state = Player::Player_State::MOVE_AUTOMATIC;
    state = GameState::PLAYING;
}

// ---------------------------------------------------------------------------------------------
// Candidate searches

engine::Ref<engine::GameObject> InGameState::SearchPlayerNearBall(const GameObjectRefs& team) {
    Sphere* ball = sphere.get();
    if (!ball) return {};
    // Only a player closer than 1000, by the ball's localDistanceTo, can be chosen. On equal
    // distances the one earlier in the list wins, and an empty reference comes back when nobody
    // qualifies.
    float best = 1000.0f;
    engine::Ref<engine::GameObject> chosen;
    for (const auto& ref : team) {
        engine::GameObject* o = ref.get();
        if (!o || !o->activeInHierarchy()) continue;
        const float d = ball->localDistanceTo(o->transform().position());
        if (d < best) {
            best = d;
            chosen = ref;
        }
    }
    return chosen;
}

engine::Ref<engine::GameObject> InGameState::SearchPlayerNearBallAndMove(const GameObjectRefs& team) {
    Sphere* ball = sphere.get();
    if (!ball) return {};
    // A receiver has to be closer than 200, a tighter limit than for the thrower, as it must get
    // there on foot.
    float best = 200.0f;
    engine::Ref<engine::GameObject> chosen;
    for (const auto& ref : team) {
        engine::GameObject* o = ref.get();
        if (!o || !o->activeInHierarchy() || ref == candidateToThrowIn) continue;
        const float d = ball->localDistanceTo(o->transform().position());
        if (d < best) {
            best = d;
            chosen = ref;
        }
    }
    // Calling this search changes the game: the chosen player starts moving. A player sent by an
    // earlier call is not called back.
    if (Player* p = playerOf(chosen)) p->state = Player::Player_State::MOVE_PLAYER;
    return chosen;
}

// ---------------------------------------------------------------------------------------------
// Rounds

void InGameState::notifyRoundUpInHUD(int roundNumber) {
    GameContext& ctx = GameContext::of(world());

    world().setTimeScale(0.0f);
    // Restarting the clock also ends the extra time, since roundBreakStep acts only on a stopped
    // clock.
    if (ScorerTimeHUD* clock = scorerTime.get()) clock->isTimeRunning = true;
    MatchCues::of(world()).send(MatchCue::PassEnded);
    playWhistle();

    // Tests the number of the round before, as the new one is stored further down. When 5 is
    // announced the stored value is at most 4, so the ends are exchanged that time as well.
    if (ctx.constants.CURRENT_ROUND_NUMBER <= 4) exchangeCourts();
    ctx.stats.ownTeamGoals = score_local;
    ctx.stats.otherTeamGoals = score_visiting;

    ctx.constants.CURRENT_ROUND_NUMBER = roundNumber;
    engine::logInfo("CURRENT_ROUND_NUMBER " + std::to_string(roundNumber));
    if (ctx.constants.CURRENT_ROUND_NUMBER > 4) {
        gamefinished();
        state = GameState::PREPARE_TO_KICK_OFF;
    }

    world().instantiate("Menus/SummaryMenu");
    engine::logInfo("SHOWAD");
    // The host service is optional; without one the advertisement call is left out.
    if (HostBridge* host = world().service<HostBridge>()) host->callHost("ShowAD");

    for (const GameObjectRefs* team : {&players, &oponents}) {
        for (const auto& ref : *team) {
            if (Player* p = playerOf(ref)) p->resetToInitialPosition();
        }
    }
    placeBallOnCentre();
    // The next extra time has to start from zero; the value is still at 10 from the one just
    // finished.
    timeAfterRoundBreak = 0.0f;
}

void InGameState::swapPositions() {
    // Both teams stand still after the swap until these factors are raised again.
    Player::playerSpeedFactor = 0.0f;
    Player::enemySpeedFactor = 0.0f;

    // Follows the ring tags, so it must run after exchangeCourts: 180 turns both teams round when
    // the human team's bucket carries "OponentRing", and 0 is the starting arrangement.
    const float yaw = hasTag(playerBucket, "OponentRing") ? 180.0f : 0.0f;
    for (const auto& parent : {playerParent, opponentParent}) {
        if (engine::GameObject* p = parent.get()) p->transform().setEulerAngles(glm::vec3(0.0f, yaw, 0.0f));
    }

    for (const GameObjectRefs* team : {&players, &oponents}) {
        for (const auto& ref : *team) {
            if (Player* p = playerOf(ref)) {
                // Mirrors the start position across the centre line, z = 6 becoming -6. A second
                // call would undo it, so this must run once per change of ends.
                p->resetPosition.z = -p->resetPosition.z;
                if (engine::Animation* a = p->animation()) a->Play("idle");
            }
        }
    }

    if (Sphere* ball = sphere.get()) ball->setVelocity(glm::vec3(0.0f, 4.0f, 0.0f));  // jump ball
    roundCount += 1;
}

void InGameState::exchangeCourts() {
    // The two dunk targets stay in place; what changes is which team is pointed at which, in step
    // with the ring tags.
    engine::GameObject* dunkPlayer = world().findWithTag("dunkPlayer");
    engine::GameObject* dunkOpponent = world().findWithTag("dunkOpponent");
    auto pointTeam = [](const GameObjectRefs& team, engine::GameObject* target) {
        for (const auto& ref : team) {
            if (Player* p = playerOf(ref)) p->dunkTransformation = target;
        }
    };

    if (hasTag(playerBucket, "PlayerRing")) {
        // Only the tags move, not the rings. Code that needs the ring currently in play has to
        // look it up by tag again after this, as the backboard does on each hit.
        playerBucket->setTag("OponentRing");
        if (engine::GameObject* o = opponentBucket.get()) o->setTag("PlayerRing");
        pointTeam(players, dunkOpponent);
        pointTeam(oponents, dunkPlayer);
    } else {
        // Also taken when the bucket is missing or has some other tag, so whatever exists is put
        // into the starting arrangement.
        if (engine::GameObject* p = playerBucket.get()) p->setTag("PlayerRing");
        if (engine::GameObject* o = opponentBucket.get()) o->setTag("OponentRing");
        for (const auto& parent : {playerParent, opponentParent}) {
            // The first argument of glm::quat is w, so this is the identity rotation and removes
            // the half turn of the previous round.
            if (engine::GameObject* p = parent.get()) p->transform().setRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
        }
        pointTeam(players, dunkPlayer);
        pointTeam(oponents, dunkOpponent);
    }
}

void InGameState::resetMyPlayerPositions() {
    placeBallOnCentre();
    for (const auto& ref : players) {
        if (Player* p = playerOf(ref)) p->resetToInitialPosition();
    }
}

// ---------------------------------------------------------------------------------------------
// Match end

void InGameState::gamefinished() {
    GameContext& ctx = GameContext::of(world());
    engine::logInfo("gamefinished");
    setStateOfAll(players, Player::Player_State::GO_ORIGIN);
    setStateOfAll(oponents, Player::Player_State::GO_ORIGIN);

    // Only this match's achievements wait for its result screen; an older match's are stale.
    PendingAchievements& pending = ctx.pendingAchievements;
    pending.clear();
    AchievementManager achievements(ctx.store);
    // More than 6 means seven goals or more. The checks are independent, so a score of 10 earns
    // both.
    if (score_local > 6) pending.earnDuringMatch(achievements, AchievementManager::AchievementNames::MAKE7GOALS);
    if (score_local > 9) pending.earnDuringMatch(achievements, AchievementManager::AchievementNames::MAKE10GOALS);

    if (score_local > score_visiting) {
        ctx.controller.winningTeam = ctx.constants.mySelectedTeam;
        ctx.controller.winnerIsPlayer = true;
        ctx.controller.matchDraw = false;
        // The win is recorded before the total is read, so that the tenth win itself can earn the
        // achievement.
        ctx.controller.recordAMatchWon();
        if (ctx.controller.totalNumberOfMatchesWon() >= kWinsForTenWins)
            pending.earnDuringMatch(achievements, AchievementManager::AchievementNames::WIN10MATCHES);
    } else if (score_local < score_visiting) {
        ctx.controller.winningTeam = ctx.controller.getTeamNameInt(ctx.controller.team2);
        ctx.controller.winnerIsPlayer = false;
        ctx.controller.matchDraw = false;
    } else {
        ctx.controller.winningTeam = std::string();
        ctx.controller.winnerIsPlayer = false;
        ctx.controller.matchDraw = true;
        pending.earnDuringMatch(achievements, AchievementManager::AchievementNames::DRAWAMATCH);
    }

    // Called for wins, draws and losses alike: the run has to learn of a result that breaks it, so
    // this must stay outside the branches above.
    if (ctx.controller.recordWinRun(score_local > score_visiting) >= kWinsInARow)
        pending.earnDuringMatch(achievements, AchievementManager::AchievementNames::WIN5CONTINOUSMATHCES);

    // Written before the end menu is opened, so the final score is already in the stats by then.
    ctx.stats.ownTeamGoals = score_local;
    ctx.stats.otherTeamGoals = score_visiting;
    displayMatchEndMenu();

    placeBallOnCentre();
}

void InGameState::displayMatchEndMenu() {
    GameContext& ctx = GameContext::of(world());
    engine::logInfo("Game Finished");
    for (const char* tag : {"HUD", "MobileJoystick"}) {
        for (engine::GameObject* o : world().findGameObjectsWithTag(tag)) world().destroy(*o);
    }
    // The crowd is silenced before the menu music starts. The cue reaches SoundEffectManager,
    // which stops the crowd even when sound is off in the settings.
    MatchCues::of(world()).send(MatchCue::CrowdStop);
    SceneAudioHooks::call(ctx.audio.playMenuMusic);
    ctx.controller.recordAMatchComplete();
    shareOnFacebook();
}

void InGameState::shareOnFacebook() {
    // Sharing was never wired to anything: the checks stay, nothing is posted.
    GameContext& ctx = GameContext::of(world());
    if (ctx.controller.isFacebookSharingEnabled() && score_local > score_visiting) {
        engine::logInfo("shareOnFacebook: nothing to share with");
    }
}

// ---------------------------------------------------------------------------------------------
// Small operations

void InGameState::startGamePlayRecording() {
    if (engine::GameObject* r = world().findWithTag("PlayerRing")) {
        // The old replay offer is taken away at once, while the new recording starts 1.5 s later.
        if (Ring* ring = r->getComponent<Ring>()) ring->hideReplayButton();
    }
    invoke("startRecording", 1.5f, [this] { startRecording(); });
}

void InGameState::disableArmCollider() {
    // leftArm is read when the delay ends, not when the block starts, so an arm that was cleared
    // or destroyed meanwhile is skipped.
    if (engine::GameObject* arm = leftArm.get()) {
        if (auto* box = arm->getComponent<engine::BoxCollider>()) box->setEnabled(false);
    }
}

void InGameState::enemyBlockAnimation() {
    if (engine::GameObject* e = enemyToBlock.get()) playClip(*e, "block");
    invoke("disableArmCollider", 1.3f, [this] { disableArmCollider(); });
    // Cleared even when no enemy was there to play the clip, so each call uses up the permission.
    canEnemyBlock = false;
}

void InGameState::roundUpNotificationAnimatinoCompleted() {
    // A scale of zero hides the label while its object stays active.
    if (engine::Label* l = roundCounterLabelObject.get()) l->transform().setLocalScale(glm::vec3(0.0f));
}

void InGameState::placeBallOnCentre() {
    Sphere* ball = sphere.get();
    if (!ball) return;
    ball->owner.reset();
    // A throw-in leaves the ball kinematic; unless that is undone, it would hang in the air at the
    // centre. With no centre object the ball is still released, just where it is.
    ball->setKinematic(false);
    if (engine::GameObject* c = center.get()) ball->transform().setPosition(c->transform().position());
}

// The throw-in aim follows the behind-the-player view when the match camera is in it.
bool InGameState::cameraIsBehind() const { return MatchCues::of(world()).cameraIsBehind(); }

// Sent as a cue rather than played here, so the rules need no sound object and the listener
// decides whether sound is on.
void InGameState::playWhistle() { MatchCues::of(world()).send(MatchCue::Whistle); }

// Read from the game context on each call, not cached, so the answer follows the mode currently
// set.
bool InGameState::isTraining() const { return GameContext::of(world()).modes.mode == GameMode::TRAINING; }

bool InGameState::isQuickMatch() const { return GameContext::of(world()).modes.mode == GameMode::QUICK_MATCH; }
