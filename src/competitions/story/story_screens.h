#pragma once
namespace engine {
class World;
}

// Registers the story list (under both of its paths) and the level list of one story.
void registerStoryScreens(engine::World& world);
