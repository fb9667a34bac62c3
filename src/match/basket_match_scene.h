#pragma once
// The match scene "Basket_Match" (build index 2): the court, two hoops with boards, lines and
// out-of-court detectors, key areas, inbound spots, the ten court players, the ball, the main
// camera with the match controller, and the HUD (match_hud.h), wired together.
//
// Geometry (metres): court 28 x 15 on the floor plane y = 0, long axis z, centre line z = 0.
// The ring the human team attacks ("OponentRing") is at +z, its own ("PlayerRing") at -z.
#include <glm/glm.hpp>

namespace engine {
class World;
}

namespace basket_match {

inline constexpr const char* kSceneName = "Basket_Match";
inline constexpr int kBuildIndex = 2;
inline constexpr const char* kFloorName = "Plane";  // the object of the court's floor

inline constexpr float kCourtLength = 28.0f;
inline constexpr float kCourtWidth = 15.0f;
inline constexpr float kRingZ = 12.8f;  // ring centres at z = +-kRingZ
inline constexpr float kRingHeight = 3.05f;
inline constexpr float kRingRadius = 0.4f;        // the catching disc of the ring's collider
inline constexpr float kRingTiltDegrees = 10.0f;  // the disc drops toward the court so a ball never rests on it
inline constexpr float kBoardGap = 0.4f;          // ring centre to board face
inline constexpr float kBoardBottom = 2.85f;
inline constexpr float kBoardTop = 5.6f;
inline constexpr float kBoardWidth = 1.8f;
inline constexpr float kBallRadius = 0.12f;

// Where a shot aims: the board face behind the ring, at rim height (the dunk targets).
inline glm::vec3 aimPoint(bool positiveZ) {
    const float z = kRingZ + kBoardGap;
    return {0.0f, kRingHeight, positiveZ ? z : -z};
}

// Physics layers of the scene.
inline constexpr int kLayerDefault = 0;
inline constexpr int kLayerBall = 8;
inline constexpr int kLayerPlayers = 9;
inline constexpr int kLayerBallOnly = 10;  // volumes only the ball reaches (out-of-court detectors)
inline constexpr int kLayerFloor = 11;     // the court's ground plane: players walk on it by code

}  // namespace basket_match

// Builds the whole match scene into `world` (the scene builder of "Basket_Match").
void buildBasketMatchScene(engine::World& world);
// Registers "Basket_Match" at build index 2, the effect resources the match spawns and the pause
// menu.
void registerBasketMatchScene(engine::World& world);
