#include "content/dancer_clips.h"

#include "content/player_rig.h"
#include "engine/anim/animation.h"

using engine::AnimationClip;
using player_rig::kLocalPerMetre;

namespace {

// One beat of a routine: where the arms, the hips and the upper body are at `time`.
// Arm angles: upper-arm pitch (negative raises it forward, -180 straight up) and roll (positive
// swings the arm out to the side), forearm bend. Hips: metres up (a jump) or down (a bounce).
struct Beat {
    float time;
    float leftPitch, leftRoll, leftBend;
    float rightPitch, rightRoll, rightBend;
    float hipsUp;
    float sway;   // spine roll, degrees (positive leans to the dancer's right)
    float knees;  // knee bend, degrees
};

const glm::vec3 kHipsRest{0.0f, 0.95f, 0.0f};

void pose(AnimationClip& c, const Beat& b) {
    c.rotationKey("Bip001 L UpperArm", b.time, glm::vec3(b.leftPitch, 0.0f, -b.leftRoll));
    c.rotationKey("Bip001 L Forearm", b.time, glm::vec3(b.leftBend, 0.0f, 0.0f));
    c.rotationKey("Bip001 R UpperArm", b.time, glm::vec3(b.rightPitch, 0.0f, b.rightRoll));
    c.rotationKey("Bip001 R Forearm", b.time, glm::vec3(b.rightBend, 0.0f, 0.0f));
    c.rotationKey("Bip001 Spine", b.time, glm::vec3(0.0f, 0.0f, b.sway));
    c.positionKey("Bip001", b.time, (kHipsRest + glm::vec3(0.0f, b.hipsUp, 0.0f)) * kLocalPerMetre);
    for (const char* thigh : {"Bip001 L Thigh", "Bip001 R Thigh"})
        c.rotationKey(thigh, b.time, glm::vec3(-0.5f * b.knees, 0.0f, 0.0f));
    for (const char* calf : {"Bip001 L Calf", "Bip001 R Calf"})
        c.rotationKey(calf, b.time, glm::vec3(b.knees, 0.0f, 0.0f));
}

// A loop through `beats`; the last beat should repeat the first so the loop closes.
std::shared_ptr<const AnimationClip> routine(const char* name, const std::vector<Beat>& beats) {
    auto c = std::make_shared<AnimationClip>(name, beats.back().time, engine::WrapMode::Loop);
    for (const Beat& b : beats) pose(*c, b);
    return c;
}

// Arms wave overhead in turn on a knee bounce.
std::shared_ptr<const AnimationClip> waveOverhead() {
    return routine("dance_1", {
                                  {0.00f, -170, 10, -10, -20, 20, -60, -0.05f, 0, 20},
                                  {0.25f, -120, 30, -30, -60, 30, -80, 0.0f, 0, 0},
                                  {0.50f, -20, 20, -60, -170, 10, -10, -0.05f, 0, 20},
                                  {0.75f, -60, 30, -80, -120, 30, -30, 0.0f, 0, 0},
                                  {1.00f, -170, 10, -10, -20, 20, -60, -0.05f, 0, 20},
                              });
}

// Side to side with the arms out, the body leaning into each step.
std::shared_ptr<const AnimationClip> sideSway() {
    return routine("dance_2", {
                                  {0.0f, -10, 80, -20, -10, 40, -60, 0.0f, -12, 10},
                                  {0.4f, -30, 60, -40, -30, 60, -40, -0.06f, 0, 25},
                                  {0.8f, -10, 40, -60, -10, 80, -20, 0.0f, 12, 10},
                                  {1.2f, -30, 60, -40, -30, 60, -40, -0.06f, 0, 25},
                                  {1.6f, -10, 80, -20, -10, 40, -60, 0.0f, -12, 10},
                              });
}

// A cheer: crouch, jump with both arms straight up, land.
std::shared_ptr<const AnimationClip> jumpCheer() {
    return routine("dance_3", {
                                  {0.0f, -30, 15, -60, -30, 15, -60, -0.15f, 0, 45},
                                  {0.3f, -175, 25, 0, -175, 25, 0, 0.25f, 0, 0},
                                  {0.5f, -175, 35, 0, -175, 35, 0, 0.3f, 0, 5},
                                  {0.8f, -90, 20, -40, -90, 20, -40, -0.1f, 0, 35},
                                  {1.0f, -30, 15, -60, -30, 15, -60, -0.15f, 0, 45},
                              });
}

}  // namespace

const std::vector<std::string>& dancerClipNames() {
    static const std::vector<std::string> names{"dance_1", "dance_2", "dance_3"};
    return names;
}

std::vector<std::shared_ptr<const AnimationClip>> makeDancerClips() {
    return {waveOverhead(), sideSway(), jumpCheer()};
}

void addDancerClips(engine::Animation& animation) {
    static const std::vector<std::shared_ptr<const AnimationClip>> clips = makeDancerClips();
    for (const auto& c : clips) animation.addClip(c);
}
