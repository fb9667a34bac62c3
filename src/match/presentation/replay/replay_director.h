#pragma once
// ReplayDirector: plays the last basket back. The match stands still meanwhile (time scale 0):
// the recorder's poses are put on the players and the ball frame by frame on real time, seen
// from the replay camera, under a "REPLAY" mark; a tap anywhere skips. At the end every pose,
// the camera, the HUD and the time scale are put back exactly as they were, so play resumes
// where it stopped. The replay button starts it, or the basket itself when auto replay is on.
//
// Replays exist only where frames are drawn and the replay setting ("EveryPlay") is on; that is
// what the match's "video supported" flag says. A headless run (simulate, tests) plays no
// replay and its match is untouched.
#include <cstdint>
#include <functional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "match/presentation/replay/pose_ring.h"
#include "match/rules/match_cues.h"

// The skip button's resource: an object "btnSkip" that hides itself when pressed.
inline constexpr const char* kReplaySkipButtonPath = "SubMenus/SkipButton";

class ReplayRecorder;
class LastThumbnailSprite;

class ReplayDirector : public engine::Component, public MatchCueListener {
public:
    static constexpr float kSecondsBefore = 3.5f;  // of play shown before the basket
    static constexpr float kSecondsAfter = 1.2f;   // and after it

    engine::Ref<ReplayRecorder> recorder;
    engine::Ref<engine::GameObject> mark;             // the "REPLAY" overlay with its skip area
    engine::Ref<engine::GameObject> thumbnailParent;  // where the last replay's thumbnail goes
    // Replays need drawn frames; a test may play them headless.
    bool requireDrawnFrames = true;

    // The director of the match running in `world`, if any.
    static ReplayDirector* of(engine::World& world);

    void Start() override;
    void LateUpdate() override;
    void onMatchCue(MatchCue cue) override;

    bool showsReplays() const;  // frames are drawn (or a test plays replays headless)
    bool available() const;     // replays can be shown in this match at all
    bool canPlay() const;       // and a basket is held to show
    bool playing() const { return playing_; }
    // Starts the last basket's replay; `onFinished` runs when it ends or is skipped. False when
    // there is nothing to play, one is already playing, or the game stands frozen under a screen.
    bool playLastBasket(std::function<void()> onFinished = {});
    void skip();
    void replayButtonClicked() { playLastBasket(); }

    // The frames of the replay being shown and the one on screen now.
    std::int64_t firstFrame() const { return first_; }
    std::int64_t lastFrame() const { return last_; }
    std::int64_t shownFrame() const { return shown_; }
    engine::Ref<LastThumbnailSprite> thumbnail() const { return thumbnail_; }

private:
    void finish();
    void showFrame(std::int64_t frame);
    void takeThumbnailFrame();
    void placeThumbnail();
    void showThumbnailCorner();
    glm::vec3 ballPositionIn(std::int64_t frame) const;

    bool playing_ = false;
    bool thumbnailTaken_ = false;
    std::int64_t basketFrame_ = -1;
    double basketTime_ = 0.0;
    glm::vec3 basketRing_{0.0f};
    std::int64_t first_ = -1, last_ = -1, shown_ = -1;
    double clock_ = 0.0;  // real seconds into the replay
    float savedTimeScale_ = 1.0f;
    std::vector<LocalPose> savedPoses_;
    LocalPose savedCamera_;
    engine::Ref<engine::GameObject> camera_;
    std::vector<engine::Ref<engine::GameObject>> hidden_;  // HUD and stick, shown again after
    engine::Ref<LastThumbnailSprite> thumbnail_;
    engine::Ref<engine::GameObject> skipButton_;
    std::function<void()> onFinished_;
};
