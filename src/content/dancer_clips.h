#pragma once
// The court-side dancers' routines "dance_1", "dance_2" and "dance_3": loops keyframed in code
// on the bones of player_rig.h, so a dancer is built like a court player and only moves
// differently.
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/animation_clip.h"

namespace engine {
class Animation;
}

// The names of the routines, in the order makeDancerClips builds them.
const std::vector<std::string>& dancerClipNames();
// Builds every routine (immutable once built; one set serves every dancer).
std::vector<std::shared_ptr<const engine::AnimationClip>> makeDancerClips();
// Adds every routine, one shared set per process, to `animation`.
void addDancerClips(engine::Animation& animation);
