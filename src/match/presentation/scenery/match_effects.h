#pragma once
// The presentation around play in the match scene: the dancers, the team shields, the random
// background and floor and the popping praise. None of it changes play.
namespace engine {
class World;
}

// Adds them to a built "Basket_Match" scene (called at the end of its builder).
void addMatchEffects(engine::World& world);
