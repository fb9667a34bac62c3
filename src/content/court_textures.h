#pragma once
// Court floors painted by code: the surface (wood, asphalt, sports tiles), the court colours and
// the lines of a 28 x 15 m court (side and base lines, centre line and circle, keys, free-throw
// circles, three-point lines, no-charge arcs). The image covers the whole floor piece: its width
// runs along x, its height along z (the long axis), +z at the top.
#include <string>
#include <vector>

#include "engine/image/image.h"

namespace engine {
class TextureRegistry;
}

namespace court_textures {

// Metres. The floor piece is the court with a margin all round.
struct CourtLayout {
    float courtWidth = 15.0f;   // along x
    float courtLength = 28.0f;  // along z
    float margin = 3.0f;
    float ringFromBaseLine = 1.2f;  // ring centre to the base line
    float keyWidth = 4.9f;
    float keyLength = 5.8f;
    float circleRadius = 1.8f;  // centre and free-throw circles
    float threePointRadius = 6.75f;
    float threePointSideGap = 0.9f;  // the corner three-point lines' distance from the side lines
    float noChargeRadius = 1.25f;
    float lineWidth = 0.08f;
    float pixelsPerMetre = 24.0f;

    float floorWidth() const { return courtWidth + 2.0f * margin; }
    float floorLength() const { return courtLength + 2.0f * margin; }
};

enum class Surface { Wood, Asphalt, Tiles };

struct FloorStyle {
    Surface surface = Surface::Wood;
    engine::Rgba8 surround;  // outside the lines
    engine::Rgba8 court;     // inside the lines
    engine::Rgba8 paint;     // keys and centre circle
    engine::Rgba8 lines;
    std::uint32_t seed = 1;
};

engine::Image paintCourtFloor(const FloorStyle& style, const CourtLayout& layout = {});

// The floors of the courts a player can choose beyond the city courts (stadiums 1 and 2):
// "Textures/stadium_1", "Textures/stadium_2".
inline constexpr int kStadiumFloorCount = 2;
std::string stadiumFloorPath(int stadium);

// The floors the match draws from: "Textures/ground_1".."Textures/ground_6", the floors that
// go with the backgrounds, "Textures/g1".."Textures/g5", and the chosen courts' floors.
std::vector<std::string> courtTexturePaths();
void registerCourtTextures(engine::TextureRegistry& registry);

}  // namespace court_textures
