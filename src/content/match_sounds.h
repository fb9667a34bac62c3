#pragma once
// The match sounds, synthesised once per run: the whistle, crowd loops, goal cheers, the tackle
// thump and the backboard hit. Short, quiet and cheap to make; a silent backend ignores them.
#include <memory>
#include <string>

#include "engine/audio/audio_clip.h"

namespace match_sounds {

// "whistle", "crowd", "crowd_quick", "goal_1".."goal_3", "tackle", "board". An unknown name logs
// a line and answers a silent clip, so a typo never leaves a null clip behind.
std::shared_ptr<const engine::AudioClip> clip(const std::string& name);

}  // namespace match_sounds
