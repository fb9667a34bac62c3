#pragma once
// The court player's body: a low-poly humanoid rig whose bones are child objects with the names
// the game looks up ("Bip001 Head", "Bip001 R Finger0", "Bip001 L Forearm", ...), one body part
// per bone as data for the renderer, and the hand node "nodeAnimationBall" where a held ball sits.
//
// Units: the rig is built in the player's local frame. Court players are scaled by
// kPlayerScale, so the capsule of height kCapsuleHeight is a 2 m player; kLocalPerMetre turns
// metres into the rig's local units.
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/render/material.h"

namespace engine {
class GameObject;
class World;
}  // namespace engine

namespace player_rig {

inline constexpr float kPlayerScale = 0.42f;
inline constexpr float kLocalPerMetre = 1.0f / kPlayerScale;
inline constexpr float kCapsuleHeight = 4.86f;  // local units: 2.04 m
inline constexpr float kCapsuleRadius = 0.6f;   // local units: 0.25 m
// Where a carried ball sits (metres, in the player's frame: up, forward). The player code puts
// its hand node at position + 1 m up + 0.5 m forward while it dribbles or stands.
inline constexpr glm::vec3 kCarryNodeMetres{0.0f, 1.0f, 0.5f};

}  // namespace player_rig

// One rigid piece of the body as the renderer will draw it: a named mesh (a box of `size`
// local units, unless the renderer knows the mesh name) with a material.
class RigPart : public engine::Component {
public:
    std::string mesh = "Box";
    glm::vec3 size{1.0f};
    glm::vec3 offset{0.0f};  // centre of the piece in the bone's frame
    engine::MaterialRef material;
};

struct PlayerRigLook {
    engine::MaterialRef uniform;  // shirt and shorts
    engine::MaterialRef skin;
    engine::MaterialRef shoes;
};

// Every bone name of the rig, parents before children.
const std::vector<std::string>& playerBoneNames();

// Builds the rig under `player` (the court player's own object, which keeps the Player, the
// capsule and the Animation): the bone tree rooted at "Bip001", a disabled box collider on
// "Bip001 L Forearm" (the blocking arm), and "nodeAnimationBall" as a direct child of `player`
// at the carry position. Returns the rig root "Bip001".
engine::GameObject& buildPlayerRig(engine::GameObject& player, const PlayerRigLook& look);
