/*
 * Runs the stored reward, checking first because calling an empty std::function throws.
 */
#include "ads/video_reward_listener.h"

void VideoRewardListener::ShowVideoComplete() {
    if (action_) action_();
}
