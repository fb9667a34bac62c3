#pragma once
// Every texture the match looks up by path, registered once at start-up: floors, kits,
// backgrounds, shields, the net and the ball. Images are made at their first use.
namespace engine {
class TextureRegistry;
}

void registerGameTextures(engine::TextureRegistry& registry);
