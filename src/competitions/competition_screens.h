#pragma once
namespace engine {
class World;
}

// Registers the screens of the match cycle: the pre-match screen, the round summary, the
// quick-match result screen, the competition victory and tournament lost screens, and the
// screens of the tournament, the knockout series and the world cup (replacing the stand-ins
// registered under their paths).
void registerCompetitionScreens(engine::World& world);
