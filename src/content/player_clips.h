#pragma once
// Every clip a court player plays, keyframed in code on the bones of player_rig.h, with the
// animation events that release the ball. The event times are what make shots, dunks and passes
// fly: the shot clips release from above the head, the dunks from near the rim, the pass from
// the chest after the throw-in's frozen point.
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/animation_clip.h"

namespace engine {
class Animation;
}

namespace player_clips {

// Release moments in seconds of clip time (the player code sets the clip speeds).
inline constexpr float kShootLength = 1.2f;
inline constexpr float kShootRelease = 0.5f;  // "shoot", "Shoot_rotate", "jump_with_ball"
inline constexpr float kDunkLength = 1.6f;
inline constexpr float kDunkRelease = 0.8f;  // "dunk", "dunk2_", "dunk3_"
inline constexpr float kPassLength = 1.0f;
inline constexpr float kPassRelease = 0.5f;  // after the throw-in's frozen point 0.3
inline constexpr float kPassEnd = 0.95f;

// Ball node positions in metres in the player's frame (up, forward) at the release moments.
inline constexpr float kShootReleaseHeight = 2.2f;
inline constexpr float kShootReleaseForward = 0.45f;
inline constexpr float kJumpShotReleaseHeight = 3.1f;
inline constexpr float kDunkReleaseHeight = 4.0f;
inline constexpr float kDunkReleaseForward = 1.1f;

}  // namespace player_clips

// The names of every clip, in the order makePlayerClips builds them.
const std::vector<std::string>& playerClipNames();
// Builds every clip. They are immutable once built, so one set can serve all players.
std::vector<std::shared_ptr<const engine::AnimationClip>> makePlayerClips();
// One shared set per process, built on first use.
const std::vector<std::shared_ptr<const engine::AnimationClip>>& sharedPlayerClips();
// Adds every clip to `animation`.
void addPlayerClips(engine::Animation& animation);
