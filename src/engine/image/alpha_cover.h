#pragma once
// Where a region of an image can show anything when it is drawn with bilinear filtering and no
// mipmaps: convex pieces that together cover every point whose four filter taps are not all fully
// transparent. The UI draws these pieces instead of the region's whole rectangle, so that a ring
// or a round button does not blend thousands of pixels that add nothing to the picture (on a
// software driver, blending is paid for every pixel a rectangle covers).
//
// The pieces are an octagon around what the image shows, cut by its diagonals, less an octagonal
// hole in the middle where the image is transparent all round (a ring's inside).
#include <glm/glm.hpp>
#include <vector>

#include "engine/image/image.h"

namespace engine {

struct AlphaCover {
    // The rectangle itself is the cover (nothing worth leaving out): draw it as it is.
    bool whole = false;
    // Otherwise convex polygons, in the region's pixel space (x to the right and y down from the
    // region's top-left corner, up to its width and height), each drawn as a fan from its first
    // corner. None: the region shows nothing at all.
    std::vector<std::vector<glm::vec2>> pieces;
};

// `region`: x, y, width, height in the image's pixels. Pixels outside it but near enough for the
// filter to reach (a neighbour in an atlas) count too. An empty region or image, one that is not
// all inside the image, or one of more than 256 x 256 pixels gives `whole`.
AlphaCover alphaCoverOf(const Image& image, glm::ivec4 region);

}  // namespace engine
