#pragma once
// Textures of the things on the court: the net "Textures/Net" (white cords, see-through between
// them) and the ball "Textures/Ball" (orange leather with black seams).
#include "engine/image/image.h"

namespace engine {
class TextureRegistry;
}

namespace prop_textures {

inline constexpr const char* kNetPath = "Textures/Net";
inline constexpr const char* kBallPath = "Textures/Ball";

engine::Image paintNet();
engine::Image paintBall();
void registerPropTextures(engine::TextureRegistry& registry);

}  // namespace prop_textures
