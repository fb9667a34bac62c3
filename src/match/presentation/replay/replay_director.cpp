#include "match/presentation/replay/replay_director.h"

#include <utility>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/render/renderer.h"
#include "engine/ui/ui_texture.h"
#include "match/presentation/replay/last_thumbnail_sprite.h"
#include "match/presentation/replay/replay_camera.h"
#include "match/presentation/replay/replay_recorder.h"
#include "profile/game_context.h"

using engine::GameObject;

ReplayDirector* ReplayDirector::of(engine::World& world) { return world.findObjectOfType<ReplayDirector>(); }

void ReplayDirector::Start() {
    MatchCues::of(world()).listen(*this);
    if (!recorder) recorder = world().findObjectOfType<ReplayRecorder>();
    GameContext::of(world()).constants.isEveryPlayVideoSupported = available();
    if (GameObject* m = mark.get()) m->SetActive(false);
}

bool ReplayDirector::showsReplays() const {
    return !requireDrawnFrames || world().system<engine::Renderer>() != nullptr;
}

bool ReplayDirector::available() const {
    return showsReplays() && recorder && GameContext::of(world()).controller.isEveryPlayOn();
}

bool ReplayDirector::canPlay() const {
    const ReplayRecorder* r = recorder.get();
    return available() && r && r->ring() && basketFrame_ >= 0 && r->ring()->holds(basketFrame_);
}

void ReplayDirector::onMatchCue(MatchCue cue) {
    if (playing_) return;
    const ReplayRecorder* r = recorder.get();
    if (cue == MatchCue::BasketScored && r && r->ring()) {
        // Heard in the physics step: this frame's poses are recorded after the animation.
        basketFrame_ = r->ring()->newest() + 1;
        basketTime_ = world().time().time;
        basketRing_ = glm::vec3(0.0f);
        float best = 1e9f;
        const GameObject* ball = world().findWithTag("Ball");
        for (GameObject* ring : world().findGameObjectsWithTag("GoalRings")) {
            const float d = ball ? glm::length(ring->transform().position() - ball->transform().position()) : 0.0f;
            if (d < best) {
                best = d;
                basketRing_ = ring->transform().position();
            }
        }
    } else if (cue == MatchCue::ScoreShown && GameContext::of(world()).controller.isAutoReplayEnabled()) {
        playLastBasket();
    }
}

bool ReplayDirector::playLastBasket(std::function<void()> onFinished) {
    ReplayRecorder* r = recorder.get();
    // Not over a frozen game (a round summary, the pause menu): that screen has the player's eye.
    if (playing_ || !canPlay() || !r || world().timeScale() == 0.0f) return false;
    const PoseRing& ring = *r->ring();
    first_ = ring.frameAt(basketTime_ - kSecondsBefore);
    last_ = ring.frameAt(basketTime_ + kSecondsAfter);
    if (first_ < 0 || last_ < first_) return false;

    engine::World& w = world();
    savedTimeScale_ = w.timeScale();
    w.setTimeScale(0.0f);  // the match waits, exactly where it is
    r->snapshot(savedPoses_);
    r->paused = true;
    camera_.reset();
    if (GameObject* cam = w.findWithTag("MainCamera")) {
        camera_ = cam;
        savedCamera_ = {cam->transform().localPosition(), cam->transform().localRotation()};
    }
    placeThumbnail();  // while the HUD it sits on is still shown, so that it is made at once
    hidden_.clear();
    for (const char* tag : {"HUD", "MobileJoystick"}) {
        for (GameObject* o : w.findGameObjectsWithTag(tag)) {
            hidden_.emplace_back(o);
            o->SetActive(false);
        }
    }
    if (GameObject* m = mark.get()) {
        m->SetActive(true);
        // The game's skip button over the mark (a resource of its own); a tap anywhere skips too.
        skipButton_ = w.instantiate(kReplaySkipButtonPath, &m->transform());
    }
    onFinished_ = std::move(onFinished);
    playing_ = true;
    thumbnailTaken_ = false;
    clock_ = 0.0;
    showFrame(first_);
    engine::logInfo("Replay: frames " + std::to_string(first_) + ".." + std::to_string(last_));
    return true;
}

void ReplayDirector::LateUpdate() {
    if (!playing_) {
        showThumbnailCorner();
        return;
    }
    const ReplayRecorder* r = recorder.get();
    if (!r || !r->ring()) {
        finish();
        return;
    }
    if (skipButton_ && !skipButton_->activeSelf()) {  // the skip button hid itself: it was pressed
        finish();
        return;
    }
    clock_ += world().time().unscaledDeltaTime;
    const PoseRing& ring = *r->ring();
    const double t = ring.time(first_) + clock_;
    if (t > ring.time(last_) || !ring.holds(first_)) {
        finish();
        return;
    }
    showFrame(ring.frameAt(t));
    // A couple of frames past the basket the picture has the ball in the hoop: that is the
    // thumbnail (the frame drawn last, so the one shown just before this).
    if (!thumbnailTaken_ && t >= basketTime_ + 0.1) takeThumbnailFrame();
}

void ReplayDirector::showFrame(std::int64_t frame) {
    ReplayRecorder* r = recorder.get();
    if (!r) return;
    r->apply(frame);
    shown_ = frame;
    if (GameObject* cam = camera_.get()) {
        const ReplayCameraPose pose = replayCameraPose(basketRing_, ballPositionIn(frame));
        cam->transform().setPosition(pose.position);
        cam->transform().setRotation(pose.rotation);
    }
}

glm::vec3 ReplayDirector::ballPositionIn(std::int64_t frame) const {
    const ReplayRecorder* r = recorder.get();
    const GameObject* ball = world().findWithTag("Ball");
    if (!r || !ball) return basketRing_;
    const int i = r->indexOf(*ball);
    if (i < 0 || !r->ring()->holds(frame)) return ball->transform().position();
    return r->ring()->poses(frame)[i].position;  // the ball is a root: local is world
}

void ReplayDirector::skip() {
    if (playing_) finish();
}

void ReplayDirector::finish() {
    // Skipped before the basket: the last replay frame drawn is the thumbnail then.
    if (!thumbnailTaken_) takeThumbnailFrame();
    playing_ = false;
    engine::World& w = world();
    if (ReplayRecorder* r = recorder.get()) {
        r->restore(savedPoses_);
        r->paused = false;
    }
    if (GameObject* cam = camera_.get()) cam->transform().restoreLocal(savedCamera_.position, savedCamera_.rotation);
    if (GameObject* b = skipButton_.get()) w.destroy(*b);
    skipButton_.reset();
    if (GameObject* m = mark.get()) m->SetActive(false);
    for (const auto& ref : hidden_) {
        if (GameObject* o = ref.get()) o->SetActive(true);
    }
    hidden_.clear();
    w.setTimeScale(savedTimeScale_);
    engine::logInfo("Replay: over");
    if (auto done = std::exchange(onFinished_, {})) done();
}

// Each replay gets a fresh thumbnail; the one of the replay before goes.
void ReplayDirector::placeThumbnail() {
    GameObject* parent = thumbnailParent.get();
    if (!parent) return;
    parent->SetActive(true);  // so that the thumbnail is made (and starts its timetable) at once
    if (LastThumbnailSprite* old = thumbnail_.get()) world().destroy(old->gameObject());
    GameObject& g = world().createObject("LastThumbnailSprite", &parent->transform());
    auto& texture = g.addComponent<engine::UiTexture>();
    texture.size = glm::vec2(192.0f, 0.0f);
    auto& sprite = g.addComponent<LastThumbnailSprite>();
    sprite.mySpriteRenderer = &texture;
    texture.size.y = 192.0f * static_cast<float>(sprite.thumbnailHeight) / static_cast<float>(sprite.thumbnailWidth);
    thumbnail_ = &sprite;
}

// The corner stays out of sight until its picture is ready.
void ReplayDirector::showThumbnailCorner() {
    GameObject* parent = thumbnailParent.get();
    const LastThumbnailSprite* sprite = thumbnail_.get();
    if (!parent || !sprite) return;
    const bool ready = sprite->myThumbnailSprite != nullptr;
    if (parent->activeSelf() != ready) parent->SetActive(ready);
}

void ReplayDirector::takeThumbnailFrame() {
    thumbnailTaken_ = true;
    engine::Renderer* renderer = world().system<engine::Renderer>();
    if (!thumbnail_.get() || !renderer) return;
    // The coming frame is handed over before it is presented; the sprite may be gone by then.
    renderer->requestFrame([sprite = thumbnail_](const engine::Image& frame) {
        LastThumbnailSprite* s = sprite.get();
        if (!s) return;
        if (frame.empty()) {
            engine::logWarning("Replay: no frame drawn yet; the thumbnail stays empty");
            return;
        }
        s->fillFromFrame(frame);
    });
}
