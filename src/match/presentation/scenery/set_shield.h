#pragma once
// SetShield: a team shield shown beside the court. On its first frame its renderer shows the
// texture "Textures/Shield_" + the team stored under the settings key named by localOrVisiting.
//
// Keys: "Local" holds the player's side (written by the shield picker), "Visiting" the other
// side. A key never written holds "": the side then shows its picker's default shield, "Blue"
// for "Local" and "Green" for any other side, instead of a texture that does not exist.
#include <string>

#include "engine/core/component.h"

namespace engine {
class World;
}

class SetShield : public engine::Component {
public:
    std::string localOrVisiting = kLocalKey;  // set in the scene

    static constexpr const char* kLocalKey = "Local";
    static constexpr const char* kVisitingKey = "Visiting";

    void Start() override;

    // The texture for the side named by `key`, as the stored settings say now.
    static std::string shieldTexture(engine::World& world, const std::string& key);
};
