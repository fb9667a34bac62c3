#pragma once
// The match backgrounds "Textures/1".."Textures/5", drawn round the court on a ring: a city at
// dusk, a stand full of spectators, a park, a city at night and a seaside. Sky at the top, the
// ground line near the bottom; the picture repeats from left to right.
#include <string>

#include "engine/image/image.h"

namespace engine {
class TextureRegistry;
}

namespace backdrop_textures {

inline constexpr int kBackdropCount = 5;

std::string backdropTexturePath(int number);
// Backdrop `number` (1..5); other numbers give backdrop 1.
engine::Image paintBackdrop(int number);
void registerBackdropTextures(engine::TextureRegistry& registry);

}  // namespace backdrop_textures
