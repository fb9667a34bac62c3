#pragma once
// The game's title art "Textures/TitleArt": an outdoor court at dusk seen from behind one base
// line, the far hoop against a city skyline, a ball in the foreground. The splash, the loading
// overlay and the main menu show it behind their own widgets; it leaves the top middle quiet
// for a title.
#include "engine/image/image.h"

namespace engine {
class TextureRegistry;
}

namespace title_art {

inline constexpr const char* kTitleArtPath = "Textures/TitleArt";
inline constexpr int kWidth = 960;
inline constexpr int kHeight = 540;

engine::Image paintTitleArt();
void registerTitleArt(engine::TextureRegistry& registry);

}  // namespace title_art
