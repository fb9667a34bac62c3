#include "match/presentation/camera/camera_game.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/ui/slider.h"
#include "match/presentation/camera/see_through.h"
#include "match/rules/in_game_state.h"
#include "match/rules/sphere.h"

using engine::GameObject;
using CS = Camera_Game::CameraState;

namespace {

constexpr glm::vec3 kUp{0.0f, 1.0f, 0.0f};
constexpr glm::vec3 kBack{0.0f, 0.0f, -1.0f};
constexpr float kEase = 0.05f;        // share of the way to the goal position per frame
constexpr float kTargetEase = 0.04f;  // share of the way to the subject for the look-at point
constexpr float kRayLength = 2000.0f;

// The throw-in camera of the behind view: how high above the thrower it stands, how far past the
// thrower it looks, and the box it stays in (the court and the first rows of the stands).
constexpr float kThrowInHeight = 7.0f;
constexpr float kThrowInLookAhead = 4.0f;
constexpr float kThrowInMinDistance = 6.0f;
constexpr float kThrowInSide = 3.0f;  // with the height, the thrower stays past the near clip
constexpr float kThrowInRoomHalfWidth = 13.0f;
constexpr float kThrowInRoomHalfLength = 20.0f;

// How far the camera may stand back from `from` along `back` (flat) within the room, at most
// `wanted`.
float throwInDistance(const glm::vec3& from, glm::vec3 back, float wanted) {
    back.y = 0.0f;
    if (glm::length(back) < 1e-4f) return wanted;
    back = glm::normalize(back);
    float room = wanted;
    auto limit = [&room](float at, float step, float half) {
        if (step > 1e-4f) room = std::min(room, (half - at) / step);
        if (step < -1e-4f) room = std::min(room, (-half - at) / step);
    };
    limit(from.x, back.x, kThrowInRoomHalfWidth);
    limit(from.z, back.z, kThrowInRoomHalfLength);
    return std::max(room, kThrowInMinDistance);
}

struct ViewRow {
    glm::vec3 offset;
    float nearClip;  // < 0: the view leaves the near clip plane as it is
};

ViewRow viewRow(CS view) {
    switch (view) {
        case CS::ABOVE: return {{0.0f, 30.0f, 0.0f}, -1.0f};
        case CS::NORMAL: return {{-18.0f, 17.0f, 0.0f}, 0.3f};
        case CS::FAR: return {{-40.0f, 20.0f, 0.0f}, -1.0f};
        case CS::BEHIND: return {{0.0f, 6.0f, 20.0f}, 8.0f};
        case CS::LOW_CAMERA: return {{-18.0f, 14.0f, 0.0f}, 0.3f};
    }
    return {{-18.0f, 17.0f, 0.0f}, 0.3f};
}

// The ring the team of `object` attacks: the human team goes for "OponentRing".
std::string attackedRingTag(const GameObject* object) {
    return object && object->compareTag("PlayerTeam") ? "OponentRing" : "PlayerRing";
}

std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Start and views

void Camera_Game::Start() {
    engine::World& w = world();
    mainCam = &gameObject();
    // The renderer draws through this camera; a scene that gave the object none gets one here so
    // the near clip plane of the views has somewhere to go.
    engine::Camera* cam = gameObject().getComponent<engine::Camera>();
    if (!cam) cam = &gameObject().addComponent<engine::Camera>();
    thisCamera = cam;

    if (!inGame) {
        inGame = gameObject().getComponent<InGameState>();
        if (!inGame) {
            if (GameObject* tagged = w.findWithTag("MainCamera")) inGame = tagged->getComponent<InGameState>();
        }
    }
    if (!ball) ball = w.findWithTag("Ball");
    if (!sphere) {
        if (inGame && inGame->sphere)
            sphere = inGame->sphere;
        else if (ball)
            sphere = ball->getComponent<Sphere>();
    }
    if (!ball && sphere) ball = &sphere->gameObject();
    if (!ball) engine::logWarning("Camera_Game: no object tagged Ball; the camera keeps its subject");
    if (sphere && sphere->owner) ballOwner = sphere->owner;

    if (ball) target = ball->transform().position();
    state = CS::NORMAL;
    updateCameraStates();
}

void Camera_Game::updateCameraStates() {
    const ViewRow row = viewRow(state);
    targetOffsetPos = row.offset;
    if (row.nearClip >= 0.0f) setNearClip(row.nearClip);
    if (engine::Slider* s = camX.get()) s->setValue(std::fabs(targetOffsetPos.x) / 100.0f);
    if (engine::Slider* s = camY.get()) s->setValue(std::fabs(targetOffsetPos.y) / 100.0f);
}

bool Camera_Game::cycleCameraView() {
    bool countedUp = true;
    if (cameraCount > 2) {
        cameraCount = 1;
        countedUp = false;
    } else {
        ++cameraCount;
    }
    switch (state) {
        case CS::NORMAL: state = CS::LOW_CAMERA; break;
        case CS::LOW_CAMERA: state = CS::BEHIND; break;
        default: state = CS::NORMAL; break;
    }
    updateCameraStates();
    return countedUp;
}

void Camera_Game::setCameraState(CameraState view) {
    state = view;
    updateCameraStates();
}

bool Camera_Game::setCameraStateByName(const std::string& name) {
    const std::optional<CameraState> view = cameraStateFromName(name);
    if (!view) {
        engine::logWarning("Camera_Game: unknown camera view \"" + name +
                           "\" (normal, low, behind, above, far); keeping " + cameraStateName(state));
        return false;
    }
    setCameraState(*view);
    return true;
}

std::optional<Camera_Game::CameraState> Camera_Game::cameraStateFromName(const std::string& name) {
    const std::string n = lower(name);
    if (n == "normal") return CS::NORMAL;
    if (n == "low" || n == "low_camera") return CS::LOW_CAMERA;
    if (n == "behind") return CS::BEHIND;
    if (n == "above") return CS::ABOVE;
    if (n == "far") return CS::FAR;
    return std::nullopt;
}

const char* Camera_Game::cameraStateName(CameraState view) {
    switch (view) {
        case CS::ABOVE: return "ABOVE";
        case CS::NORMAL: return "NORMAL";
        case CS::FAR: return "FAR";
        case CS::BEHIND: return "BEHIND";
        case CS::LOW_CAMERA: return "LOW_CAMERA";
    }
    return "NORMAL";
}

void Camera_Game::Awake() { MatchCues::of(world()).listen(*this); }

void Camera_Game::onMatchCue(MatchCue cue) {
    if (of(world()) != this) return;
    switch (cue) {
        case MatchCue::ShotTaken: isShooting = true; break;
        case MatchCue::ShotReset: isShooting = false; break;
        case MatchCue::PassEnded: isPassing = false; break;
        case MatchCue::PassReleased:
            isPassing = true;
            isShooting = false;
            break;
        case MatchCue::BasketScored:
            isShooting = false;
            isScored = true;
            break;
        case MatchCue::ScoreShown: isScored = false; break;
        default: break;
    }
}

bool Camera_Game::viewIsBehind() const { return of(world()) == this && state == CameraState::BEHIND; }

Camera_Game* Camera_Game::of(engine::World& world) {
    GameObject* tagged = world.findWithTag("MainCamera");
    return tagged ? tagged->getComponent<Camera_Game>() : nullptr;
}

void Camera_Game::setNearClip(float value) {
    if (engine::Camera* cam = thisCamera.get()) cam->nearClipPlane = value;
}

glm::vec3 Camera_Game::ringPosition(const std::string& ringTag, bool& found) const {
    GameObject* ring = world().findWithTag(ringTag);
    found = ring != nullptr;
    return ring ? ring->transform().position() : target;
}

// ---------------------------------------------------------------------------------------------
// Following

void Camera_Game::Update() {
    engine::Transform& cam = transform();
    if (engine::Slider* s = camX.get()) targetOffsetPos.x = s->value() * -100.0f;
    if (engine::Slider* s = camY.get()) targetOffsetPos.y = s->value() * 100.0f;
    const glm::vec3 offset = targetOffsetPos;

    GameObject* owner = sphere ? sphere->owner.get() : nullptr;
    if (owner) ballOwner = owner;
    oldPos = cam.position();
    const glm::vec3 ballPos = ball ? ball->transform().position() : target;

    glm::vec3 goal(0.0f);
    switch (state) {
        case CS::LOW_CAMERA:
            if (owner) {
                const glm::vec3 o = owner->transform().position();
                goal = {o.x + offset.x, o.y + 0.5f * offset.y, o.z};
                target = o;
            } else {
                // The goal follows last frame's subject, so a loose ball is chased a frame late.
                goal = {target.x + offset.x, target.y + 2.0f, target.z + offset.z};
                target = ballPos;
            }
            break;
        case CS::NORMAL:
            if (owner) {
                raycastCamera();
                const glm::vec3 o = owner->transform().position();
                goal = o + offset;
                target = o;
            } else {
                goal = target + offset;
                target = ballPos;
            }
            break;
        case CS::ABOVE:
        case CS::FAR:
            // These views have offsets but no subject of their own: the camera drifts to the origin.
            break;
        case CS::BEHIND:
            // A frozen match (round summary, pause) holds the behind view still.
            if (world().timeScale() != 0.0f) behindStep(offset);
            return;
    }

    cam.setPosition(oldPos + (goal - oldPos) * kEase);
    oldTarget += (target - oldTarget) * kTargetEase;
    cam.LookAt(oldTarget);
}

void Camera_Game::behindStep(const glm::vec3& offset) {
    engine::Transform& cam = transform();
    GameObject* owner = sphere ? sphere->owner.get() : nullptr;
    GameObject* lastTouched = inGame ? inGame->lastTouched.get() : nullptr;
    const glm::vec3 ballPos = ball ? ball->transform().position() : target;

    if (owner) {
        setNearClip(8.0f);
        const glm::vec3 o = owner->transform().position();
        if (inGame && inGame->state == InGameState::GameState::THROW_IN_CHASING) {
            // Turn with the thrower, a share of the way per frame, and stand behind it. Straight
            // back by the view's distance would put a thrower on a line far outside the court at
            // ground level, looking at the stands; so the camera stays inside them, above the
            // heads, tilted down onto the court.
            const float distance = throwInDistance(o, owner->transform().rotation() * kBack, offset.z - 1.0f);
            const float pitch = std::atan2(kThrowInHeight - 1.0f, distance + kThrowInLookAhead);
            const glm::quat goal = owner->transform().rotation() * glm::angleAxis(pitch, glm::vec3(1.0f, 0.0f, 0.0f));
            const glm::quat q = glm::slerp(cam.rotation(), goal, smoothTime);
            cam.setRotation(q);
            oldTarget = {q.x, q.y, q.z};
            raycastCamera();
            glm::vec3 back = q * kBack;
            back.y = 0.0f;
            back = glm::length(back) > 1e-4f ? glm::normalize(back) : kBack;
            // A step to the side, so the ring's pole behind a base line does not split the view.
            const glm::vec3 side(-back.z, 0.0f, back.x);
            glm::vec3 at = o + back * distance + side * kThrowInSide + kThrowInHeight * kUp;
            at.x = std::clamp(at.x, -kThrowInRoomHalfWidth, kThrowInRoomHalfWidth);
            at.z = std::clamp(at.z, -kThrowInRoomHalfLength, kThrowInRoomHalfLength);
            cam.setPosition(at);
        } else {
            // Look past the carrier at the ring it attacks.
            bool found = false;
            const glm::vec3 ring = ringPosition(attackedRingTag(owner), found);
            if (found) {
                target = ring - 3.0f * kUp;
            } else if (!warnedNoRing_) {
                warnedNoRing_ = true;
                engine::logWarning("Camera_Game: no ring tagged " + attackedRingTag(owner) +
                                   "; the behind view keeps its subject");
            }
            cam.setPosition(o + (cam.rotation() * kBack) * offset.z + 3.0f * kUp);
            oldTarget += (target - oldTarget) * kEase;
            cam.LookAt(oldTarget);
        }
        return;
    }

    if (!lastTouched) {
        // Before the jump ball: watch the centre from the side, easing in.
        const glm::vec3 goal{target.x - 15.0f, target.y + 5.0f, target.z};
        target = ballPos;
        setNearClip(0.3f);
        const glm::vec3 p = cam.position();
        cam.setPosition(p + (goal - p) * kTargetEase);
        oldTarget += (target - oldTarget) * kTargetEase;
        cam.LookAt(oldTarget);
        return;
    }

    if (isShooting) {
        target = {ballPos.x, cam.position().y, ballPos.z};
        cam.setPosition(ballPos + (cam.rotation() * kBack) * (offset.z + 5.0f) + kUp);
        return;
    }

    if (isScored) {
        setNearClip(0.3f);
        bool found = false;
        const glm::vec3 ring = ringPosition(attackedRingTag(lastTouched), found);
        if (!found) return;
        target = ring;
        oldTarget += (target - oldTarget) * kEase;
        cam.LookAt(oldTarget);
        // Back away from the ring: a fifth of a metre per frame.
        const glm::vec3 p = cam.position();
        const glm::vec3 away = p + glm::vec3(0.0f, 0.0f, ring.z < 0.0f ? 2.0f : -2.0f);
        cam.setPosition(p + (away - p) * 0.1f);
        return;
    }

    if (isPassing && !(inGame && inGame->state == InGameState::GameState::THROW_IN_DOING)) {
        setNearClip(0.3f);
        target = {ballPos.x, cam.position().y, ballPos.z};
        cam.setPosition(ballPos + (cam.rotation() * kBack) * offset.z + 3.0f * kUp);
    }
    // Otherwise the camera stays where it is.
}

// ---------------------------------------------------------------------------------------------
// See-through occluders

void Camera_Game::raycastCamera() {
    engine::World& w = world();
    engine::PhysicsWorld* physics = engine::PhysicsWorld::of(w);
    if (!physics) return;
    GameObject* firstBall = w.findWithTag("Ball");
    const glm::vec3 origin = firstBall ? firstBall->transform().position() : glm::vec3(0.0f);
    const glm::vec3 toCamera = transform().position() - origin;
    if (glm::length(toCamera) < 1e-6f) return;

    for (const engine::RaycastHit& hit : physics->raycastAll(origin, toCamera, kRayLength)) {
        if (hit.collider) makeSeeThrough(hit.collider->gameObject());
    }
}
