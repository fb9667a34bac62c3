#pragma once
// Team shields "Textures/Shield_<team name>" for every team name of the catalogue (display names
// and codes), each made from its name: a colour from a hash of the name and the name's Latin
// letters and digits on it (an emblem when it has none). "Textures/Shield_Default" and the empty
// name "Textures/Shield_" show a neutral shield.
#include <string>
#include <string_view>
#include <vector>

#include "engine/image/image.h"

namespace engine {
class TextureRegistry;
}

namespace shield_textures {

inline constexpr const char* kDefaultShieldPath = "Textures/Shield_Default";

std::string shieldTexturePath(std::string_view teamName);
// Every team name a shield is made for, each once.
std::vector<std::string> shieldTeamNames();
// The letters and digits of the name that the font can draw, at most six.
std::string shieldInitials(std::string_view teamName);
// Width in pixels the initials may take across the shield, inside its border.
inline constexpr int kShieldTextWidth = 92;
// The largest font scale (7 down to 2) at which `initials` fit across the shield.
int shieldTextScale(std::string_view initials);
engine::Image paintShield(std::string_view teamName);
void registerShieldTextures(engine::TextureRegistry& registry);

}  // namespace shield_textures
