/*
 * Stores frames in a ring: next_ counts every frame begun, and its remainder by the capacity picks
 * the slot for both poses and time.
 */
#include "match/presentation/replay/pose_ring.h"

#include <algorithm>

PoseRing::PoseRing(std::size_t posesPerFrame, std::size_t capacityFrames)
    : posesPerFrame_(posesPerFrame),
      capacity_(std::max<std::size_t>(capacityFrames, 1)),
      poses_(posesPerFrame_ * capacity_),
      times_(capacity_, 0.0) {}

LocalPose* PoseRing::beginFrame(double time) {
    // With capacity 3, frame 3 lands in slot 0 and replaces frame 0.
    const std::size_t s = slot(next_++);
    times_[s] = time;
    return poses_.data() + s * posesPerFrame_;
}

std::size_t PoseRing::size() const {
    return static_cast<std::size_t>(std::min<std::int64_t>(next_, static_cast<std::int64_t>(capacity_)));
}

std::int64_t PoseRing::oldest() const { return next_ - static_cast<std::int64_t>(size()); }

const LocalPose* PoseRing::poses(std::int64_t frame) const { return poses_.data() + slot(frame) * posesPerFrame_; }

double PoseRing::time(std::int64_t frame) const { return times_[slot(frame)]; }

std::int64_t PoseRing::frameAt(double t) const {
    if (empty()) return -1;
    // Times only grow, so the held frames are sorted by time: a binary search over their numbers.
    std::int64_t lo = oldest();
    std::int64_t hi = newest();
    if (time(lo) > t) return lo;
    while (lo < hi) {
        // Rounded up so the range always shrinks: for 4 and 5, mid is 5; rounding down would give
        // 4 and repeat forever.
        const std::int64_t mid = lo + (hi - lo + 1) / 2;
        if (time(mid) <= t)
            lo = mid;
        else
            hi = mid - 1;
    }
    return lo;
}
