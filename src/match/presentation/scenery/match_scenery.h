#pragma once
// The look of the match scene, added after its gameplay objects are built: the camera's lens and
// sky colour, the sun, the background ring "Background" (material "Background", texture
// "Textures/1"), the ground round the court, stands with spectators, advertising boards, floodlight
// masts, the hoops' arms, pads, board markings and nets, and a drawn piece for every RigPart.
// Only render objects are added; no collider, trigger or gameplay object is touched.
namespace engine {
class World;
}

namespace match_scenery {

inline constexpr float kCameraFieldOfView = 40.0f;
inline constexpr const char* kBackgroundName = "Background";

void dressMatchScene(engine::World& world);

}  // namespace match_scenery
