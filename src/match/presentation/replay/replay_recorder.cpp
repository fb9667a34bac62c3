/*
 * Keeps one flat list of tracked objects and moves local poses between it and a ring of frames.
 * The ring is made to the list's length, and recording, replaying, snapshots and restoring walk
 * the list in the same order, so entry i of a frame belongs to object i. Tracking again makes a
 * new ring, and the frames held before are gone.
 */
#include "match/presentation/replay/replay_recorder.h"

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "match/presentation/replay/replay_director.h"

void ReplayRecorder::Start() { track(); }

void ReplayRecorder::track() {
    tracked_.clear();
    engine::World& w = world();
    for (const char* tag : {"Ball", "PlayerTeam", "OponentTeam", "PlayerSelected"}) {
        for (engine::GameObject* o : w.findGameObjectsWithTag(tag)) trackTree(*o);
    }
    ring_ = std::make_unique<PoseRing>(tracked_.size(), kCapacityFrames);
    if (tracked_.empty()) engine::logWarning("ReplayRecorder: no ball or court players to record");
}

void ReplayRecorder::trackTree(engine::GameObject& root) {
    tracked_.emplace_back(&root);
    for (engine::Transform* child : root.transform().children()) trackTree(child->gameObject());
}

void ReplayRecorder::LateUpdate() {
    if (paused || world().time().deltaTime <= 0.0f) return;
    // With no director set, recording goes on; only a director that shows no replays stops it.
    if (const ReplayDirector* d = director.get(); d && !d->showsReplays()) return;
    record();
}

void ReplayRecorder::record() {
    if (!ring_ || tracked_.empty()) return;
    LocalPose* out = ring_->beginFrame(world().time().time);
    for (const auto& ref : tracked_) {
        // A player taken off the court keeps its last pose; one destroyed records nothing new.
        if (const engine::GameObject* o = ref.get()) {
            out->position = o->transform().localPosition();
            out->rotation = o->transform().localRotation();
        }
        // Steps on for a destroyed object too, otherwise each later object would be given its
        // neighbour's slot.
        ++out;
    }
}

void ReplayRecorder::apply(std::int64_t frame) {
    if (!ring_ || !ring_->holds(frame)) return;
    const LocalPose* in = ring_->poses(frame);
    for (const auto& ref : tracked_) {
        if (engine::GameObject* o = ref.get()) o->transform().restoreLocal(in->position, in->rotation);
        ++in;
    }
}

void ReplayRecorder::snapshot(std::vector<LocalPose>& out) const {
    out.resize(tracked_.size());
    for (std::size_t i = 0; i < tracked_.size(); ++i) {
        if (const engine::GameObject* o = tracked_[i].get()) {
            out[i] = {o->transform().localPosition(), o->transform().localRotation()};
        }
    }
}

void ReplayRecorder::restore(const std::vector<LocalPose>& poses) {
    // The shorter length wins, so a snapshot taken before a new track() reads and writes within
    // both lists.
    const std::size_t n = std::min(poses.size(), tracked_.size());
    for (std::size_t i = 0; i < n; ++i) {
        if (engine::GameObject* o = tracked_[i].get())
            o->transform().restoreLocal(poses[i].position, poses[i].rotation);
    }
}

int ReplayRecorder::indexOf(const engine::GameObject& object) const {
    for (std::size_t i = 0; i < tracked_.size(); ++i) {
        if (tracked_[i].get() == &object) return static_cast<int>(i);
    }
    return -1;
}
