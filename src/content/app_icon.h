#pragma once
// The game's desktop icon, drawn in code like the rest of its art: an orange ball with its
// seams dropping through a red rim, on a night-blue rounded tile. tools/make_icons writes it at
// the sizes of the icon theme when the game is built.
#include "engine/image/image.h"

// The icon at `size` x `size` pixels; strokes keep at least a pixel's width at the small sizes.
engine::Image paintAppIcon(int size);
