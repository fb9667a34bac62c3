#include "content/player_clips.h"

#include "content/player_rig.h"
#include "engine/anim/animation.h"

using engine::AnimationClip;
using engine::WrapMode;
using player_rig::kLocalPerMetre;
namespace pc = player_clips;

namespace {

constexpr const char* kNode = "nodeAnimationBall";
constexpr const char* kRoot = "Bip001";

// Rest positions of the bones the clips move (metres, as the rig builds them).
const glm::vec3 kRootRest{0.0f, 0.95f, 0.0f};

// The ball node's path, in metres (up, forward) in the player's frame.
void node(AnimationClip& c, float t, float up, float forward) {
    c.positionKey(kNode, t, glm::vec3(0.0f, up, forward) * kLocalPerMetre);
}
void carryNode(AnimationClip& c, float t) {
    node(c, t, player_rig::kCarryNodeMetres.y, player_rig::kCarryNodeMetres.z);
}
// The hips rise (jumps) or drop (crouches) by `metres`.
void hips(AnimationClip& c, float t, float metres) {
    c.positionKey(kRoot, t, (kRootRest + glm::vec3(0.0f, metres, 0.0f)) * kLocalPerMetre);
}
// Arm pose: upper-arm pitch (negative raises forward, -180 straight up), forearm bend.
void arms(AnimationClip& c, float t, float leftUpper, float leftFore, float rightUpper, float rightFore) {
    c.rotationKey("Bip001 L UpperArm", t, glm::vec3(leftUpper, 0.0f, -8.0f));
    c.rotationKey("Bip001 L Forearm", t, glm::vec3(leftFore, 0.0f, 0.0f));
    c.rotationKey("Bip001 R UpperArm", t, glm::vec3(rightUpper, 0.0f, 8.0f));
    c.rotationKey("Bip001 R Forearm", t, glm::vec3(rightFore, 0.0f, 0.0f));
}
// Leg pose: thigh pitch (negative lifts the knee forward) and knee bend (positive folds back).
void legs(AnimationClip& c, float t, float leftThigh, float leftKnee, float rightThigh, float rightKnee) {
    c.rotationKey("Bip001 L Thigh", t, glm::vec3(leftThigh, 0.0f, 0.0f));
    c.rotationKey("Bip001 L Calf", t, glm::vec3(leftKnee, 0.0f, 0.0f));
    c.rotationKey("Bip001 R Thigh", t, glm::vec3(rightThigh, 0.0f, 0.0f));
    c.rotationKey("Bip001 R Calf", t, glm::vec3(rightKnee, 0.0f, 0.0f));
}
void spine(AnimationClip& c, float t, float pitch) { c.rotationKey("Bip001 Spine", t, glm::vec3(pitch, 0.0f, 0.0f)); }
void standLegs(AnimationClip& c, float t) { legs(c, t, 0, 0, 0, 0); }

std::shared_ptr<AnimationClip> clip(const char* name, float length, WrapMode wrap) {
    return std::make_shared<AnimationClip>(name, length, wrap);
}

// ---- loops

std::shared_ptr<AnimationClip> idle() {
    auto c = clip("idle", 2.0f, WrapMode::Loop);
    spine(*c, 0.0f, 0.0f);
    spine(*c, 1.0f, 3.0f);
    spine(*c, 2.0f, 0.0f);
    arms(*c, 0.0f, 0, 0, 0, 0);
    arms(*c, 2.0f, 0, 0, 0, 0);
    standLegs(*c, 0.0f);
    hips(*c, 0.0f, 0.0f);
    return c;
}

// A stride of two steps; `carry` keeps the right hand low and forward for the dribble.
std::shared_ptr<AnimationClip> walkCycle(const char* name, bool carry) {
    auto c = clip(name, 0.8f, WrapMode::Loop);
    legs(*c, 0.0f, -25, 10, 25, 5);
    legs(*c, 0.2f, 0, 40, 0, 5);
    legs(*c, 0.4f, 25, 5, -25, 10);
    legs(*c, 0.6f, 0, 5, 0, 40);
    legs(*c, 0.8f, -25, 10, 25, 5);
    if (carry) {
        arms(*c, 0.0f, 20, 0, -45, -30);
        arms(*c, 0.4f, -20, 0, -35, -10);
        arms(*c, 0.8f, 20, 0, -45, -30);
    } else {
        arms(*c, 0.0f, 25, -10, -25, -10);
        arms(*c, 0.4f, -25, -10, 25, -10);
        arms(*c, 0.8f, 25, -10, -25, -10);
    }
    spine(*c, 0.0f, 8.0f);
    hips(*c, 0.0f, 0.0f);
    hips(*c, 0.2f, 0.04f);
    hips(*c, 0.4f, 0.0f);
    hips(*c, 0.6f, 0.04f);
    hips(*c, 0.8f, 0.0f);
    if (carry) {
        // The ball meets the floor twice a stride (no sound of its own).
        c->event(0.1f, "_EventBallGroundedSound");
        c->event(0.5f, "_EventBallGroundedSound");
    }
    return c;
}

std::shared_ptr<AnimationClip> idleBall(const char* name, float bounce) {
    auto c = clip(name, 1.2f, WrapMode::Loop);
    arms(*c, 0.0f, -30, -40, -40, -30);
    arms(*c, 0.6f, -30 - bounce, -40, -40 - bounce, -30);
    arms(*c, 1.2f, -30, -40, -40, -30);
    legs(*c, 0.0f, -10, 15, -10, 15);
    hips(*c, 0.0f, -0.04f);
    spine(*c, 0.0f, 5.0f);
    return c;
}

std::shared_ptr<AnimationClip> guard() {
    auto c = clip("guard", 1.0f, WrapMode::Loop);
    arms(*c, 0.0f, -20, -30, -20, -30);
    c->rotationKey("Bip001 L UpperArm", 0.5f, glm::vec3(-30.0f, 0.0f, -50.0f));
    c->rotationKey("Bip001 R UpperArm", 0.5f, glm::vec3(-30.0f, 0.0f, 50.0f));
    arms(*c, 1.0f, -20, -30, -20, -30);
    legs(*c, 0.0f, -25, 40, -25, 40);
    hips(*c, 0.0f, -0.12f);
    hips(*c, 0.5f, -0.15f);
    hips(*c, 1.0f, -0.12f);
    spine(*c, 0.0f, 15.0f);
    return c;
}

// ---- ball release clips

// A set or jump shot: the ball rises from the hip to above the head and leaves the hands at
// `release`, `height` metres up and kShootReleaseForward ahead.
std::shared_ptr<AnimationClip> shot(const char* name, float length, float release, float height, float jump) {
    auto c = clip(name, length, WrapMode::Once);
    carryNode(*c, 0.0f);
    node(*c, release * 0.4f, 1.5f, 0.35f);
    node(*c, release, height, pc::kShootReleaseForward);
    node(*c, release + 0.2f, height + 0.2f, pc::kShootReleaseForward + 0.1f);
    arms(*c, 0.0f, -30, -40, -40, -30);
    arms(*c, release * 0.6f, -120, -90, -130, -90);
    arms(*c, release, -165, -20, -170, -10);
    arms(*c, length, -20, -10, -20, -10);
    legs(*c, 0.0f, -10, 15, -10, 15);
    legs(*c, release * 0.5f, -30, 50, -30, 50);
    legs(*c, release, 0, 5, 0, 5);
    standLegs(*c, length);
    hips(*c, 0.0f, 0.0f);
    hips(*c, release * 0.5f, -0.15f);
    hips(*c, release, jump);
    hips(*c, std::min(length, release + 0.35f), 0.0f);
    c->event(release, "_EventThrow");
    return c;
}

// "Shoot_rotate": a turnaround; the ball rides the right fingers until 70 % of the clip, then the
// node, which by then is at the release point.
std::shared_ptr<AnimationClip> shootRotate() {
    const float length = 1.4f;
    const float release = 1.05f;  // 75 %: after the hand-over to the node
    auto c = clip("Shoot_rotate", length, WrapMode::Once);
    carryNode(*c, 0.0f);
    node(*c, 0.6f, 1.6f, 0.4f);
    node(*c, 0.95f, pc::kShootReleaseHeight, pc::kShootReleaseForward);
    node(*c, release, pc::kShootReleaseHeight, pc::kShootReleaseForward);
    c->rotationKey(kRoot, 0.0f, glm::vec3(0.0f, 0.0f, 0.0f));
    c->rotationKey(kRoot, 0.5f, glm::vec3(0.0f, 180.0f, 0.0f));
    c->rotationKey(kRoot, 0.9f, glm::vec3(0.0f, 359.0f, 0.0f));
    c->rotationKey(kRoot, length, glm::vec3(0.0f, 0.0f, 0.0f));
    arms(*c, 0.0f, -30, -40, -40, -30);
    arms(*c, 0.9f, -165, -20, -170, -10);
    arms(*c, length, -20, -10, -20, -10);
    hips(*c, 0.0f, 0.0f);
    hips(*c, 0.9f, 0.25f);
    hips(*c, length, 0.0f);
    c->event(release, "_EventThrow");
    return c;
}

// A dunk: a gather step, a leap toward the rim and the ball released from above it, coming down
// onto the ring; `twist` varies the look of the three dunks.
std::shared_ptr<AnimationClip> dunk(const char* name, float twist, bool oneHand) {
    const float length = pc::kDunkLength;
    const float release = pc::kDunkRelease;
    auto c = clip(name, length, WrapMode::Once);
    carryNode(*c, 0.0f);
    node(*c, 0.3f, 1.6f, 0.7f);
    node(*c, 0.65f, pc::kDunkReleaseHeight - 0.4f, 0.9f);
    node(*c, release, pc::kDunkReleaseHeight, pc::kDunkReleaseForward);
    node(*c, release + 0.2f, pc::kDunkReleaseHeight - 0.3f, pc::kDunkReleaseForward);
    hips(*c, 0.0f, 0.0f);
    hips(*c, 0.3f, -0.2f);
    hips(*c, release, 1.2f);
    hips(*c, release + 0.3f, 1.0f);
    hips(*c, length, 0.0f);
    c->rotationKey(kRoot, 0.0f, glm::vec3(0.0f));
    c->rotationKey(kRoot, release, glm::vec3(-10.0f, twist, 0.0f));
    c->rotationKey(kRoot, length, glm::vec3(0.0f));
    if (oneHand)
        arms(*c, 0.0f, -30, -40, -40, -30), arms(*c, release, -60, -20, -175, -5);
    else
        arms(*c, 0.0f, -30, -40, -40, -30), arms(*c, release, -170, -15, -175, -5);
    arms(*c, length, -20, -10, -20, -10);
    legs(*c, 0.0f, -10, 15, -10, 15);
    legs(*c, 0.3f, -40, 60, -20, 40);
    legs(*c, release, -60, 80, 10, 20);
    standLegs(*c, length);
    c->event(release, "_EventDunkThrow");
    // A dunk is the one place the game may have slowed time for effect; it ends at normal speed.
    c->event(length, "timeReset");
    return c;
}

// A chest pass; the throw-in holds it frozen at 30 % with the ball at the chest, so the release
// comes after that.
std::shared_ptr<AnimationClip> pass(const char* name, float side) {
    const float length = pc::kPassLength;
    auto c = clip(name, length, WrapMode::Once);
    carryNode(*c, 0.0f);
    node(*c, 0.3f * length, 1.3f, 0.4f);
    node(*c, pc::kPassRelease, 1.3f, 0.75f);
    arms(*c, 0.0f, -30, -40, -40, -30);
    arms(*c, 0.3f * length, -50, -110, -50, -110);
    arms(*c, pc::kPassRelease, -85, -5, -85, -5);
    arms(*c, length, -20, -10, -20, -10);
    c->rotationKey("Bip001 Spine1", 0.0f, glm::vec3(0.0f));
    c->rotationKey("Bip001 Spine1", pc::kPassRelease, glm::vec3(10.0f, side, 0.0f));
    c->rotationKey("Bip001 Spine1", length, glm::vec3(0.0f));
    legs(*c, 0.0f, -10, 15, -10, 15);
    legs(*c, pc::kPassRelease, -30, 20, 10, 5);
    standLegs(*c, length);
    c->event(pc::kPassRelease, "_EventPass");
    c->event(pc::kPassEnd, "_EventEndPass");
    return c;
}

// ---- defence

// Only the left arm moves, so the block (played on a layer of its own) shows over anything.
std::shared_ptr<AnimationClip> block() {
    auto c = clip("block", 1.2f, WrapMode::Once);
    c->rotationKey("Bip001 L UpperArm", 0.0f, glm::vec3(0.0f, 0.0f, -8.0f));
    c->rotationKey("Bip001 L UpperArm", 0.2f, glm::vec3(-175.0f, 0.0f, -10.0f));
    c->rotationKey("Bip001 L UpperArm", 0.9f, glm::vec3(-175.0f, 0.0f, -10.0f));
    c->rotationKey("Bip001 L UpperArm", 1.2f, glm::vec3(0.0f, 0.0f, -8.0f));
    c->rotationKey("Bip001 L Forearm", 0.0f, glm::vec3(0.0f));
    c->rotationKey("Bip001 L Forearm", 0.2f, glm::vec3(-5.0f, 0.0f, 0.0f));
    c->rotationKey("Bip001 L Forearm", 1.2f, glm::vec3(0.0f));
    return c;
}

std::shared_ptr<AnimationClip> jumpBackwards() {
    auto c = clip("jump_backwards_bucle", 0.6f, WrapMode::Once);
    hips(*c, 0.0f, 0.0f);
    hips(*c, 0.3f, 0.2f);
    hips(*c, 0.6f, 0.0f);
    legs(*c, 0.0f, 0, 0, 0, 0);
    legs(*c, 0.3f, 20, 30, 20, 30);
    legs(*c, 0.6f, 0, 0, 0, 0);
    arms(*c, 0.0f, -20, -30, -20, -30);
    arms(*c, 0.6f, -20, -30, -20, -30);
    return c;
}

std::shared_ptr<AnimationClip> fight() {
    auto c = clip("fight", 0.8f, WrapMode::Once);
    spine(*c, 0.0f, 0.0f);
    spine(*c, 0.35f, 35.0f);
    spine(*c, 0.8f, 0.0f);
    arms(*c, 0.0f, 0, 0, 0, 0);
    arms(*c, 0.35f, -80, -10, -90, -10);
    arms(*c, 0.8f, 0, 0, 0, 0);
    legs(*c, 0.0f, 0, 0, 0, 0);
    legs(*c, 0.35f, -50, 60, 20, 10);
    legs(*c, 0.8f, 0, 0, 0, 0);
    hips(*c, 0.0f, 0.0f);
    hips(*c, 0.35f, -0.2f);
    hips(*c, 0.8f, 0.0f);
    return c;
}

}  // namespace

const std::vector<std::string>& playerClipNames() {
    static const std::vector<std::string> names = {
        "idle",           "walk",  "walk_control_ball",    "idle_ball", "idle_ball_2", "pass",
        "pass_sideline",  "shoot", "Shoot_rotate",         "dunk",      "dunk2_",      "dunk3_",
        "jump_with_ball", "block", "jump_backwards_bucle", "fight",     "guard"};
    return names;
}

std::vector<std::shared_ptr<const AnimationClip>> makePlayerClips() {
    std::vector<std::shared_ptr<const AnimationClip>> out;
    out.push_back(idle());
    out.push_back(walkCycle("walk", false));
    out.push_back(walkCycle("walk_control_ball", true));
    out.push_back(idleBall("idle_ball", 10.0f));
    out.push_back(idleBall("idle_ball_2", -15.0f));
    out.push_back(pass("pass", 0.0f));
    out.push_back(pass("pass_sideline", 25.0f));
    out.push_back(shot("shoot", pc::kShootLength, pc::kShootRelease, pc::kShootReleaseHeight, 0.15f));
    out.push_back(shootRotate());
    out.push_back(dunk("dunk", 0.0f, false));
    out.push_back(dunk("dunk2_", 30.0f, true));
    out.push_back(dunk("dunk3_", -40.0f, false));
    out.push_back(shot("jump_with_ball", pc::kShootLength, pc::kShootRelease, pc::kJumpShotReleaseHeight, 0.7f));
    out.push_back(block());
    out.push_back(jumpBackwards());
    out.push_back(fight());
    out.push_back(guard());
    return out;
}

const std::vector<std::shared_ptr<const AnimationClip>>& sharedPlayerClips() {
    static const std::vector<std::shared_ptr<const AnimationClip>> clips = makePlayerClips();
    return clips;
}

void addPlayerClips(engine::Animation& animation) {
    for (const auto& c : sharedPlayerClips()) animation.addClip(c);
}
