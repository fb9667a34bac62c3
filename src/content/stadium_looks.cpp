/*
 * Keeps one fixed table of court looks and hands out references into it, so callers must not
 * expect a copy. The table is indexed by stadium number, which makes the order of its entries part
 * of the contract. Its paths come from function calls at start-up, so look is for use once main
 * has begun.
 */
#include "content/stadium_looks.h"

#include <array>

#include "content/backdrop_textures.h"
#include "content/court_textures.h"

namespace stadium_looks {

namespace {

glm::vec4 colour(int r, int g, int b) { return {r / 255.0f, g / 255.0f, b / 255.0f, 1.0f}; }

// Court 0's tints are the ones the match scene is built with, so it looks as it always did.
const std::array<StadiumLook, stadiums::kStadiumCount> kLooks = {{
    {"城市球场",
     0,
     "",
     glm::vec4(1.0f),
     colour(104, 128, 92),
     {0.55f, 0.75f, 0.93f, 1.0f},
     backdrop_textures::backdropTexturePath(1),
     "Textures/g1"},
    {"海滨球场",
     5,
     court_textures::stadiumFloorPath(1),
     {1.0f, 0.88f, 0.74f, 1.0f},
     colour(214, 190, 138),
     {0.98f, 0.78f, 0.6f, 1.0f},
     backdrop_textures::backdropTexturePath(5),
     court_textures::stadiumFloorPath(1)},
    {"夜光球场",
     4,
     court_textures::stadiumFloorPath(2),
     {0.8f, 0.85f, 1.0f, 1.0f},
     colour(30, 34, 44),
     {0.03f, 0.04f, 0.12f, 1.0f},
     backdrop_textures::backdropTexturePath(4),
     court_textures::stadiumFloorPath(2)},
}};

}  // namespace

// The check comes before the cast, so a number it rejects never becomes an index.
const StadiumLook& look(int stadium) {
    return kLooks[stadiums::isKnownStadium(stadium) ? static_cast<size_t>(stadium) : 0];
}

}  // namespace stadium_looks
