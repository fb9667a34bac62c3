#pragma once
// Builds "Menus/PlayerLineUpMenu": the line-up, substitutes and player card panels with the
// advice panel and the team bar, wired to PlayerLineUpManager, SubstitutePlayersList and
// PlayerSkillsManager on its root.
namespace engine {
class GameObject;
class World;
}  // namespace engine

inline constexpr const char* kPlayerLineUpMenuPath = "Menus/PlayerLineUpMenu";

engine::GameObject& buildPlayerLineUpMenu(engine::World& world);
// Registers the screen (replacing the stand-in registered under its path).
void registerPlayerLineUpMenu(engine::World& world);
