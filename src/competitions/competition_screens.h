#pragma once
namespace engine {
class World;
}

// Registers the screens of the match cycle: the pre-match screen, the round summary, the
// quick-match result screen and the competition victory and tournament lost screens (replacing
// the stand-ins registered under their paths).
void registerCompetitionScreens(engine::World& world);
