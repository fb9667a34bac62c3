#pragma once
// What replays add to the match scene: the recorder, the director, the "REPLAY" mark with its
// tap-to-skip area, and the corner of the HUD where the last replay's thumbnail shows.
namespace engine {
class World;
}

void addReplaysToMatch(engine::World& world);
