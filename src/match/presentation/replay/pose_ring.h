#pragma once
// PoseRing: the last frames of play, each the local poses of a fixed list of transforms, in one
// block allocated up front. A new frame overwrites the oldest, so memory never grows however
// long the match. Frames are numbered from 0 for the whole match; only the newest `capacity`
// of them are held.
#include <cstddef>
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

struct LocalPose {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
};

class PoseRing {
public:
    PoseRing(std::size_t posesPerFrame, std::size_t capacityFrames);

    // The slot of a new frame taken at `time` (seconds of match time), to be filled with
    // posesPerFrame() poses; it replaces the oldest frame once the ring is full.
    LocalPose* beginFrame(double time);

    std::size_t posesPerFrame() const { return posesPerFrame_; }
    std::size_t capacity() const { return capacity_; }
    std::size_t size() const;  // frames held
    bool empty() const { return next_ == 0; }
    // Numbers of the oldest and newest frames held (-1 for newest when empty).
    std::int64_t oldest() const;
    std::int64_t newest() const { return next_ - 1; }
    bool holds(std::int64_t frame) const { return frame >= oldest() && frame <= newest(); }

    // Only for held frames.
    const LocalPose* poses(std::int64_t frame) const;
    double time(std::int64_t frame) const;
    // The newest held frame taken at or before `t` (the oldest one when all are later); -1 when
    // the ring is empty.
    std::int64_t frameAt(double t) const;

    std::size_t bytes() const { return poses_.capacity() * sizeof(LocalPose) + times_.capacity() * sizeof(double); }

private:
    std::size_t slot(std::int64_t frame) const { return static_cast<std::size_t>(frame) % capacity_; }
    std::size_t posesPerFrame_;
    std::size_t capacity_;
    std::vector<LocalPose> poses_;
    std::vector<double> times_;
    std::int64_t next_ = 0;  // number of the next frame
};
