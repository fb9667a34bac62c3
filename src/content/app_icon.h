#pragma once
// The game's desktop icon, drawn in code like the rest of its art: an orange ball with its
// seams over a night-blue rounded tile with a red rim. tools/make_icons writes it at the sizes
// of the icon theme when the game is built.
#include <vector>

#include "engine/image/image.h"

// The square sizes the desktop's icon theme looks for (pixels).
const std::vector<int>& appIconSizes();
// The icon at `size` x `size` pixels; strokes keep at least a pixel's width at the small sizes.
engine::Image paintAppIcon(int size);
