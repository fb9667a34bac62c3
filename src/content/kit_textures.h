#pragma once
// The twelve kits "Textures/Uniform/1".."Textures/Uniform/12": each a clearly different shirt
// colour with a trim colour, a pattern (plain, band, stripes, sash) and its number on the chest;
// the bottom of the texture (rig_part_meshes::kShortsShare) is the shorts.
#include <string>

#include "engine/image/image.h"

namespace engine {
class TextureRegistry;
}

namespace kit_textures {

inline constexpr int kKitCount = 12;

struct KitColours {
    engine::Rgba8 shirt;
    engine::Rgba8 trim;
};

// Colours of kit `number` (1..12); other numbers give kit 1's colours.
KitColours kitColours(int number);
std::string kitTexturePath(int number);
engine::Image paintKit(int number);
void registerKitTextures(engine::TextureRegistry& registry);

}  // namespace kit_textures
