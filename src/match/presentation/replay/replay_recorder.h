#pragma once
// ReplayRecorder: keeps the last seconds of play. After each frame's animation it copies the
// local poses of the ball and of every court player's whole rig into a PoseRing of fixed size;
// a replay puts those poses back frame by frame. Frames in which the game stood still (paused,
// a round summary, a replay playing) are not kept: they would only repeat the frame before.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "match/presentation/replay/pose_ring.h"

class ReplayDirector;

class ReplayRecorder : public engine::Component {
public:
    // At 60 frames a second: the 6 s before a basket and a little after it.
    static constexpr std::size_t kCapacityFrames = 480;

    bool paused = false;  // a replay is being shown
    // The director that shows these poses. While it can show no replay at all (a match that is
    // never drawn), nothing would read them, so nothing is recorded.
    engine::Ref<ReplayDirector> director;

    void Start() override;
    void LateUpdate() override;

    // Collects the ball, the court players and the selected player's marker (tags "Ball",
    // "PlayerTeam", "OponentTeam", "PlayerSelected") and their children. Done at the start; public for tests that build their own court.
    void track();
    // Copies the current poses into a new frame.
    void record();
    // Puts every tracked object in the pose of `frame` (a held one).
    void apply(std::int64_t frame);
    // The current poses, and putting them back bit for bit.
    void snapshot(std::vector<LocalPose>& out) const;
    void restore(const std::vector<LocalPose>& poses);

    const PoseRing* ring() const { return ring_.get(); }
    std::size_t trackedCount() const { return tracked_.size(); }
    // Index of `object` in each frame's poses, -1 when not tracked.
    int indexOf(const engine::GameObject& object) const;

private:
    void trackTree(engine::GameObject& root);
    std::vector<engine::Ref<engine::GameObject>> tracked_;
    std::unique_ptr<PoseRing> ring_;
};
