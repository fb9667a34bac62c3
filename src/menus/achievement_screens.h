#pragma once
// Registers the achievements screen, the toast and the achievement pop-up.
namespace engine {
class World;
}

void registerAchievementScreens(engine::World& world);
