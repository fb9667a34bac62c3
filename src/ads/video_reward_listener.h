#pragma once
// Receives the host's "rewarded video watched" notification and runs the reward it was made with.
#include <functional>

class VideoRewardListener {
public:
    explicit VideoRewardListener(std::function<void()> action = {}) : action_(std::move(action)) {}

    // Called by the host when a video has been watched to the end. Without an action: nothing.
    void ShowVideoComplete();

private:
    std::function<void()> action_;
};
